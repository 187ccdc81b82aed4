/*
 * Edits a printed report's layout file: its sections, the controls in them and their positions,
 * with a list, property boxes and a drawn page side by side. layout_designer keeps the layout in
 * memory, and the selected section and row say which part is being edited. Edits from the boxes,
 * the buttons, the keys and the page go through change(), which tries them on a copy, adopts the
 * copy if the file format accepts it and then refills the views. The file itself is written only
 * by save(). designer_report is the window around it, which picks the file from the name of the
 * active window.
 */
#include "tools/designer_report.h"

#include "platform/report/layout_file.h"
#include "tools/layout_page.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/zoom.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tools {

namespace {

// How far one key press moves or resizes a control. A twip is 1/1440 inch, so 60 twips are 1/24
// inch.
constexpr int step_twips = 60;

const QString value_refused = QStringLiteral(" مقدار وارد شده قابل قبول نيست ");
const QString layout_saved = QStringLiteral(" ذخيره شد ");
// The notice of a layout file that cannot be written; the system's own
// words follow it.
const QString layout_not_saved = QStringLiteral(" فايل LAYOUT چاپي ذخيره نشد ");

QLineEdit* line(QWidget* owner, const char* name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton* button(QWidget* owner, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Adds the ending by the window's name, whatever its case: "saleRep" gives "saleRep.rpx", and
// "sale" gives "sale_rep.rpx". An empty name gives "_rep.rpx". Either way the result ends in the
// four characters ".rpx", which designer_report cuts off again.
QString designer_file_name(const QString& window_name) {
    const bool report = window_name.endsWith(QStringLiteral("REP"), Qt::CaseInsensitive);
    return window_name + (report ? QStringLiteral(".rpx") : QStringLiteral("_rep.rpx"));
}

layout_designer::layout_designer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ARDesigner1"));
    sections = new QComboBox(this);
    sections->setObjectName(QStringLiteral("sections"));
    controls = new QListWidget(this);
    controls->setObjectName(QStringLiteral("controls"));
    // The list would use the arrow keys itself, so the designer sees them first and takes those
    // pressed with Ctrl or Shift.
    controls->installEventFilter(this);
    name = line(this, "name");
    left = line(this, "left");
    top = line(this, "top");
    width = line(this, "width");
    height = line(this, "height");
    text = line(this, "text");
    data_field = line(this, "data_field");
    section_height = line(this, "section_height");
    add_label = button(this, "add_label", QStringLiteral("برچسب جديد"));
    add_field = button(this, "add_field", QStringLiteral("فيلد جديد"));
    remove = button(this, "remove", QStringLiteral("حذف"));
    save_button = button(this, "save", QStringLiteral("ذخيره"));
    // The page gets functions instead of a layout, so it asks for the current section when it
    // needs it. A section pointer must not be kept across an edit, because change() replaces the
    // layout behind it. chosen gives -1 when no control is selected.
    page = new layout_page({.section = [this]() -> const report::section* { return section_now(); },
                            .chosen = [this] { return control_now() ? controls->currentRow() : -1; },
                            .choose = [this](int row) { controls->setCurrentRow(row); },
                            .move_by = [this](int dx, int dy) { move_by(dx, dy); },
                            .resize_by = [this](int dw, int dh) { resize_by(dw, dh); }});
    page->installEventFilter(this);
    auto* page_view = new QScrollArea(this);
    page_view->setObjectName(QStringLiteral("page_view"));
    // The scroll area takes ownership of the page, which was created without a parent.
    page_view->setWidget(page);
    page_view->setWidgetResizable(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ارتفاع بخش"), section_height);
    form->addRow(QStringLiteral("نام"), name);
    form->addRow(QStringLiteral("چپ"), left);
    form->addRow(QStringLiteral("بالا"), top);
    form->addRow(QStringLiteral("عرض"), width);
    form->addRow(QStringLiteral("ارتفاع"), height);
    form->addRow(QStringLiteral("متن"), text);
    form->addRow(QStringLiteral("فيلد"), data_field);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add_label, add_field, remove, save_button})
        buttons->addWidget(b);
    auto* side = new QVBoxLayout;
    side->addWidget(sections);
    side->addWidget(controls, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(side, 1);
    row->addLayout(form, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);
    column->addWidget(page_view, 2);
    column->addLayout(buttons);

    connect(sections, &QComboBox::currentIndexChanged, this, [this] { fill_controls(); });
    // Runs for a choice made in the list and for one made on the page, since the page also chooses
    // by setting the row here. Refilling the boxes drops text that was typed but not confirmed
    // with Enter.
    connect(controls, &QListWidget::currentRowChanged, this, [this] {
        fill_properties();
        page->update();
    });
    for (QLineEdit* e : {name, left, top, width, height, text, data_field, section_height})
        connect(e, &QLineEdit::returnPressed, this, [this] { apply_properties(); });
    // Appends a control to the current section and selects it. The row is counted before change(),
    // which refills the list: with three controls present the new one is numbered 4 and sits in
    // row 3. It starts one inch wide (1440 twips) and 300 twips high at the default position.
    auto add = [this](report::control_kind kind) {
        const int row_before = controls->count();
        const int index = sections->currentIndex();
        if (index < 0)
            return;
        if (change([&](report::layout& l) {
                report::control c;
                c.kind = kind;
                c.name = QStringLiteral("%1%2").arg(report::kind_name(kind)).arg(row_before + 1);
                c.width = 1440;
                c.height = 300;
                c.text = kind == report::control_kind::label ? QStringLiteral("برچسب") : QString();
                l.sections()[index]->controls.push_back(c);
            }))
            controls->setCurrentRow(row_before);
    };
    // `add` is captured by value, because the local lambda is gone when the constructor returns.
    connect(add_label, &QPushButton::clicked, this, [add] { add(report::control_kind::label); });
    connect(add_field, &QPushButton::clicked, this, [add] { add(report::control_kind::field); });
    // The indexes are read before change(), and the handler looks the control up again in the
    // copy. After the last row is removed, fill_controls() selects the new last one.
    connect(remove, &QPushButton::clicked, this, [this] {
        const int s = sections->currentIndex(), c = controls->currentRow();
        if (s >= 0 && c >= 0)
            change([&](report::layout& l) {
                auto& list = l.sections()[s]->controls;
                list.erase(list.begin() + c);
            });
    });
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
}

// Returns false with a message when the file cannot be read. The read raises before anything is
// assigned, so the earlier layout, path and lists stay as they were.
bool layout_designer::open(const QString& path) {
    try {
        layout_ = report::read_layout_file(path);
    } catch (const report::layout_error& e) {
        startup::show_msg_box(QStringLiteral(" فايل LAYOUT چاپي معتبر نيست ") + QLatin1Char('\n') + QString::fromStdString(e.what()));
        return false;
    }
    path_ = path;
    // Clearing and filling the list changes its index, which already runs fill_controls(); layout_
    // must therefore hold the new layout by now. The explicit call below covers a layout without
    // sections, where an already empty list reports no change.
    sections->clear();
    for (const report::section* s : layout_.sections())
        sections->addItem(s->name);
    sections->setCurrentIndex(0);
    fill_controls();
    return true;
}

// path_ stays empty until a file has been opened, so there is nothing to save before that.
bool layout_designer::save() {
    if (path_.isEmpty())
        return false;
    try {
        report::write_layout_file(layout_, path_);
    } catch (const report::layout_error& e) {
        startup::show_msg_box(layout_not_saved + QLatin1Char('\n') + QString::fromStdString(e.what()));
        return false;
    }
    startup::show_notice(layout_saved);
    return true;
}

// Null when no section is selected. The pointer leads into layout_ and is good only until the next
// change() or open().
report::section* layout_designer::section_now() {
    const int s = sections->currentIndex();
    auto all = layout_.sections();
    return s >= 0 && s < int(all.size()) ? all[s] : nullptr;
}

// The row in the list is the index in the section's controls, so fill_controls() must keep their
// order. Null when nothing is selected; the pointer ends with the next edit, like that of
// section_now().
report::control* layout_designer::control_now() {
    report::section* s = section_now();
    const int c = controls->currentRow();
    return s && c >= 0 && c < int(s->controls.size()) ? &s->controls[c] : nullptr;
}

void layout_designer::fill_controls() {
    const int keep = controls->currentRow();
    // Clearing and adding rows would report row changes from a half-filled list. With the signals
    // held back, the boxes and the page are refreshed once, by the calls at the end.
    const QSignalBlocker block(controls);
    controls->clear();
    if (report::section* s = section_now())
        for (const report::control& c : s->controls)
            controls->addItem(report::kind_name(c.kind) + QStringLiteral(": ") + c.name);
    // Keeps the selected row where it can: row 4 of five becomes row 3 when one control is
    // removed. An empty list gives -1, meaning no selection.
    controls->setCurrentRow(std::min(keep, controls->count() - 1));
    fill_properties();
    page->refresh();
}

// The section's height is shown even without a selected control; the other boxes are then blank.
void layout_designer::fill_properties() {
    const report::section* s = section_now();
    section_height->setText(s ? QString::number(s->height) : QString());
    const report::control* c = control_now();
    name->setText(c ? c->name : QString());
    left->setText(c ? QString::number(c->left) : QString());
    top->setText(c ? QString::number(c->top) : QString());
    width->setText(c ? QString::number(c->width) : QString());
    height->setText(c ? QString::number(c->height) : QString());
    text->setText(c ? c->text : QString());
    data_field->setText(c ? c->data_field : QString());
}

// The single way to alter the layout: `edit` gets a copy and must find its section and control in
// that copy by index, since pointers from section_now() or control_now() lead into the old layout.
// The copy is written out as text and read back; a layout_error drops it and restores the boxes,
// leaving layout_ untouched.
bool layout_designer::change(const std::function<void(report::layout&)>& edit) {
    report::layout copy = layout_;
    edit(copy);
    try {
        // What the file would refuse is refused here, so a save always reads back.
        copy = report::layout_from_text(report::layout_to_text(copy), path_);
        // The name is carried over from the current layout instead of being taken from the text
        // just read.
        copy.name = layout_.name;
    } catch (const report::layout_error&) {
        startup::show_notice(value_refused);
        fill_properties();
        return false;
    }
    layout_ = std::move(copy);
    fill_controls();
    return true;
}

// Applies the boxes as one edit, so one bad value refuses them together. With no control selected
// (c is -1) only the section height is read and set.
void layout_designer::apply_properties() {
    const int s = sections->currentIndex(), c = controls->currentRow();
    if (s < 0)
        return;
    bool ok = true;
    // Remembers a failure across calls: "12x" clears ok, and a later good number does not set it
    // again. It checks only that the text is a whole number; values the layout format refuses are
    // caught in change().
    auto number = [&ok](QLineEdit* e) {
        bool good = false;
        const int v = e->text().trimmed().toInt(&good);
        ok = ok && good;
        return v;
    };
    const int sh = number(section_height);
    int l = 0, t = 0, w = 0, h = 0;
    if (c >= 0) {
        l = number(left);
        t = number(top);
        w = number(width);
        h = number(height);
    }
    if (!ok || (c >= 0 && name->text().trimmed().isEmpty())) {
        startup::show_notice(value_refused);
        fill_properties();
        return;
    }
    change([&](report::layout& out) {
        report::section& sec = *out.sections()[s];
        sec.height = sh;
        if (c < 0)
            return;
        report::control& ctl = sec.controls[c];
        ctl.name = name->text().trimmed();
        ctl.left = l;
        ctl.top = t;
        ctl.width = w;
        ctl.height = h;
        ctl.text = text->text();
        ctl.data_field = data_field->text().trimmed();
    });
}

// control_now() serves only as the check that something is selected; the edit goes by index into
// the copy.
bool layout_designer::move_by(int dx, int dy) {
    const int s = sections->currentIndex(), c = controls->currentRow();
    if (!control_now())
        return false;
    return change([&](report::layout& l) {
        auto& ctl = l.sections()[s]->controls[c];
        ctl.left += dx;
        ctl.top += dy;
    });
}

// Sets no lower limit of its own on the size; whether a width or height is acceptable is decided
// by the round trip in change().
bool layout_designer::resize_by(int dw, int dh) {
    const int s = sections->currentIndex(), c = controls->currentRow();
    if (!control_now())
        return false;
    return change([&](report::layout& l) {
        auto& ctl = l.sections()[s]->controls[c];
        ctl.width += dw;
        ctl.height += dh;
    });
}

// Ctrl with an arrow moves the control and Shift with an arrow resizes it: Ctrl+Right adds 60 to
// left, Shift+Left takes 60 from the width. Ctrl is tested first, so Ctrl+Shift moves. An arrow
// alone is passed on, which lets the list change its selection. These keys count as handled even
// when the edit is refused.
bool layout_designer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == controls || watched == page) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        int dx = 0, dy = 0;
        switch (k->key()) {
        case Qt::Key_Left: dx = -step_twips; break;
        case Qt::Key_Right: dx = step_twips; break;
        case Qt::Key_Up: dy = -step_twips; break;
        case Qt::Key_Down: dy = step_twips; break;
        // Clicks the button so that the key and the mouse share one removal handler.
        case Qt::Key_Delete: remove->click(); return true;
        default: break;
        }
        if ((dx || dy) && (k->modifiers() & Qt::ControlModifier)) {
            move_by(dx, dy);
            return true;
        }
        if ((dx || dy) && (k->modifiers() & Qt::ShiftModifier)) {
            resize_by(dx, dy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

designer_report::designer_report(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("designer_report"));
    setLayoutDirection(Qt::RightToLeft);
    ARDesigner1 = new layout_designer(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ARDesigner1);
    QString window;
    // The layout belongs to the window that is active while this one is being built. Without an
    // MDI area or an active window the name stays empty.
    if (QMdiArea* area = startup::mdi_area())
        if (QMdiSubWindow* sub = area->currentSubWindow(); sub && sub->widget())
            window = sub->widget()->objectName();
    const QString file = designer_file_name(window);
    setWindowTitle(file);
    const QString folder = startup::login_state().layout_print_folder;
    // find_layout_file() is given the name without ".rpx". When it finds nothing, the plain path
    // in the folder is tried instead, and open() shows the message if that cannot be read; the
    // window then stays open with an empty designer.
    const QString path = report::find_layout_file(folder, file.left(file.size() - 4));
    ARDesigner1->open(path.isEmpty() ? QDir(folder).filePath(file) : path);
    resize(760, 520);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    ui::install_escape_close(this);
}

}  // namespace tools
