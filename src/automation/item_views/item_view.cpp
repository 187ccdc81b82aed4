/*
 * Builds the window that shows one cartable item, in steps, so that the first screen comes up
 * before the slower reads. The constructor builds the tabs, then load reads the item and fills
 * panel and files; finish_opening later reads the referral lists, the viewing right and the
 * history. The first paint, a tab change, a picker or an accessor may trigger it, whichever comes
 * first. Rows read before their page exists wait in files_fill_, history_rows_ and copies_rows_.
 * The table row row_ decides which widgets exist, so pointers to optional ones are tested for
 * null.
 */
#include "automation/item_views/item_view.h"

#include "automation/attachments/attachment_texts.h"
#include "automation/attachments/view_attachments.h"
#include "automation/item_views/drafted_letter.h"
#include "automation/item_views/item_view_texts.h"
#include "automation/item_views/reply_texts.h"
#include "platform/attachments/stored_files.h"
#include "automation/referral/referral_grid.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/activation.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/shown_box.h"
#include "platform/ui/zoom.h"
#include "startup/file_paths.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/main_form.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/dialogs/pickers.h"
#include "tools/dialogs/sign_pad.h"
#include "tools/dialogs/voice_recorder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace automation::item_views {

namespace {

// The window's back colour while it is active.
const QColor active_colour(228, 238, 211);

// One save function serves all the views of the program. It is empty until set_reply_save is
// called, and the save button then does nothing.
item_view::reply_save& the_reply_save() {
    static item_view::reply_save save;
    return save;
}


// Keeps the path of a recorded note as text inside the window. QLineEdit cuts what is set beyond
// its maximum length, so a path holds up to 1000 characters.
QLineEdit* hidden_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setMaxLength(1000);
    box->hide();
    return box;
}

// A panel field: its control, caption and whether it is a date.
struct field {
    // Serves both as the widget's object name and as the key in boxes_, by which fill_panel
    // matches the values that read_panel returns. A renamed field would stay empty.
    const char* name;
    QString caption;
    bool date = false;
};

// The order of the list is the order on the screen, three fields to a line. Workflow items and
// salary slips have no fields and get an empty list.
std::vector<field> panel_fields(const view_row& row) {
    const bool internal = row.register_kind == 3;
    switch (row.shape) {
    case panel_shape::letter: {
        std::vector<field> f{{"mdaftar_num", QStringLiteral("رديف دفتر")},
                             {"mdaftar_date", QStringLiteral("تاريخ ثبت"), true},
                             {"mnameh_num", QStringLiteral("شماره نامه")},
                             {"mnameh_date", QStringLiteral("تاريخ نامه "), true},
                             {"mpeavast", QStringLiteral("پيوست")},
                             {"faras_list", internal ? QStringLiteral("نام فرستنده") : QStringLiteral("فرستنده")},
                             {"gir_list", QStringLiteral(" نام گيرنده")}};
        // Register kind 2 has no receiving unit, kind 1 no sending unit, and kind 3 has both but
        // lacks the last field, the one who acts. Kinds 1, 2 and 3 therefore all come to 18
        // fields.
        if (row.register_kind != 2)
            f.push_back({"mvahead_gir", QStringLiteral("واحد گيرنده")});
        if (row.register_kind != 1)
            f.push_back({"mvahead_faras", QStringLiteral("واحد فرستنده")});
        f.push_back({"mmozoh", QStringLiteral("موضوع")});
        if (!internal)
            f.push_back({"maghdam", QStringLiteral("اقدام کننده")});
        for (const field& more : {field{"mmorsal", QStringLiteral("فرم مرسله")}, field{"mnameh", QStringLiteral("نوع")},
                                  field{"mtabag", QStringLiteral("طبقه بندي ")}, field{"molaviat", QStringLiteral("الويت")},
                                  field{"mbaygan_date", QString(), true},
                                  field{"mbaygan_place", QStringLiteral("محل بايگاني")},
                                  field{"center_list", QStringLiteral("مركز")},
                                  field{"projeh_list", QStringLiteral("پروژه")}})
            f.push_back(more);
        return f;
    }
    case panel_shape::archive:
        return {{"mdaftar_num", QStringLiteral("سريال")},       {"mdaftar_date", QStringLiteral("تاريخ")},
                {"mname_gir", QStringLiteral("عنوان")},         {"mmozoh", QStringLiteral("موضوع")},
                {"mtabag", QStringLiteral("طبقه بندي")},        {"molaviat", QStringLiteral("گروه بندي")},
                {"mbaygan_date", QStringLiteral("تاريخ بايگاني")}, {"mbaygan_place", QStringLiteral("محل بايگاني")}};
    case panel_shape::draft:
        return {{"mdaftar_num", QStringLiteral("سريال")},       {"mdaftar_date", QStringLiteral("تاريخ")},
                {"mnameh_num", QStringLiteral("شماره نامه")},   {"mname_gir", QStringLiteral("گيرنده")},
                {"mmozoh", QStringLiteral("موضوع")},            {"mtabag", QStringLiteral("طبقه بندي")},
                {"mbaygan_date", QStringLiteral("تاريخ بايگاني")}, {"mbaygan_place", QStringLiteral("محل بايگاني")}};
    case panel_shape::fax_email:
        return {{"mserial", QStringLiteral("سريال")}, {"mdate", QStringLiteral("تاريخ")}, {"mmozoh", QStringLiteral("موضوع")}};
    case panel_shape::workflow:
    case panel_shape::salary_slip:
        break;
    }
    return {};
}

// Columns are read-only unless the caller opens them afterwards, as the answering grids do.
ui::grid_column column(const char* field, const QString& caption, int width, ui::cell_button button = ui::cell_button::none) {
    ui::grid_column c{QString::fromLatin1(field), caption, width};
    c.read_only = true;
    c.button = button;
    return c;
}
ui::grid_column hidden_column(const char* field) {
    ui::grid_column c{QString::fromLatin1(field), {}, 0};
    c.hidden = true;
    return c;
}

// The rows of a fax or e-mail item: the user answers each and chooses those
// passed on; `answering` opens the answer and the choice to typing.
std::vector<ui::grid_column> line_columns(bool answering) {
    // The row cells that fill_files builds follow this order, and the settings below address the
    // answer as 4 and the choice as 5; a column put in between means changing all of them.
    std::vector<ui::grid_column> c{column("radif", reply_texts::row_caption, 600),
                                   column("desc", reply_texts::description_caption, 3000),
                                   column("antaghal", reply_texts::copy_out_caption, 900, ui::cell_button::whole),
                                   column("run", reply_texts::run_caption, 900, ui::cell_button::whole),
                                   column("pasokh", reply_texts::answer_caption, 3000),
                                   column("select", reply_texts::choose_caption, 700, ui::cell_button::ellipsis)};
    c[4].max_length = 256;
    // The choice is one digit, "1" for chosen and "0" or blank for not chosen.
    c[5].max_length = 1;
    c[5].digits_only = true;
    c[4].read_only = c[5].read_only = !answering;
    return c;
}

// The answer files of a workflow item: a button that seeks a file, its path
// (chosen by the small button), its description and the open button.
// `descriptions` offers the company's file descriptions while answering.
std::vector<ui::grid_column> answer_file_columns(std::shared_ptr<const referral::referral_lists> descriptions) {
    // The hidden radif tells the rows apart: filled for a file already stored, blank for one the
    // user has added in this window. The button handler rests on that.
    std::vector<ui::grid_column> c{column("seek", reply_texts::seek_caption, 700, ui::cell_button::whole),
                                   column("path", reply_texts::path_caption, 3000, ui::cell_button::ellipsis),
                                   column("desc", reply_texts::description_caption, 3000),
                                   column("run", reply_texts::run_caption, 900, ui::cell_button::whole),
                                   hidden_column("radif")};
    c[1].max_length = 1000;
    c[2].max_length = 100;
    // Without lists the description stays read-only. With them the column shares the pointer, so
    // entries read into the same object later still reach the drop-down.
    if (descriptions) {
        c[2].read_only = false;
        c[2].list = referral::description_drop_down(descriptions, false);
    }
    return c;
}

// A tab page whose widgets are made when it is first shown or first asked
// for: an opening pays only for the pages it shows. Made, the page is what
// it would have been had it been made with the window: its widgets shown,
// placed in the window's focus chain where the page stands, and given the
// focus the tab's change would have given them.
class later_page : public QWidget {
public:
    later_page(QWidget* parent, std::function<void(QWidget*)> make) : QWidget(parent), make_(std::move(make)) {}

    void make_now() {
        // An empty make_ means the page is already made, which lets callers ask as often as they
        // like.
        if (!make_)
            return;
        // Taken out and cleared before it runs, so a call that comes back here while the page is
        // being built does nothing. The explicit null is needed because a moved-from std::function
        // has no defined content.
        const auto make = std::move(make_);
        make_ = nullptr;
        make(this);
        // Qt orders only widgets that take the focus: the page takes it
        // while its widgets are put after it.
        const Qt::FocusPolicy policy = focusPolicy();
        setFocusPolicy(Qt::TabFocus);
        QWidget* before = this;
        for (QWidget* w : findChildren<QWidget*>()) {
            // Qt does not show children added to a parent that is already visible. The direct
            // children are shown here and bring their own children along; one hidden on purpose,
            // such as the notice over a history grid, stays hidden.
            if (w->parentWidget() == this && isVisible() &&
                !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                w->show();
            if (w->focusPolicy() & Qt::TabFocus) {
                // Each widget goes after the one before it, the first after the page itself, so
                // the tab key walks them in the order they were made.
                QWidget::setTabOrder(before, w);
                before = w;
            }
        }
        setFocusPolicy(policy);
        // The tab's change found nothing here to focus and focused the page.
        if (window()->focusWidget() == this)
            for (QWidget* w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(w) &&
                    w->isEnabled()) {
                    // The focus goes to the first widget that the tab key could reach: enabled,
                    // visible and without a proxy. The search ends there, or where the chain
                    // leaves the page.
                    w->setFocus();
                    break;
                }
    }

private:
    std::function<void(QWidget*)> make_;
};

// Takes any tab page, null included: the cast gives null for a page built with the window, and
// nothing happens.
void make_page(QWidget* page) {
    if (auto* later = dynamic_cast<later_page*>(page))
        later->make_now();
}

ui::item_grid* view_grid(QWidget* parent, const char* name) {
    ui::item_grid* grid = ui::document_grid(parent, name);
    grid->set_view_only();
    return grid;
}

}  // namespace

QPushButton* view_button(QWidget* parent, const char* name, const QIcon& icon, const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt makes push buttons automatic defaults, and Enter typed in the reply line
    // would then press one of them.
    b->setAutoDefault(false);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setFixedSize(ui::twips_to_pixels(450), ui::twips_to_pixels(400));
    return b;
}

void item_view::set_reply_save(reply_save save) { the_reply_save() = std::move(save); }

item_view::item_view(const view_row& row, db::connection* conn, browse::prompts ask, QWidget* parent)
    : item_dialog(row, conn, std::move(ask), parent) {
    // load writes into the widgets that build makes, so build comes first. item_ is not read yet
    // at that point: whatever depends on it belongs in load or in the pages made later.
    build();
    ui::install_escape_close(this);
    // The zoom gives the window its activation colour at once.
    ui::set_own_back_colour(this, active_colour);
    ui::on_activation(this, [this] { activated(); });
    load();
}

item_view::~item_view() {
    // The tabs taken down with the window make no page.
    disconnect(SSTab1, nullptr, this, nullptr);
    // Covers a window destroyed without having been closed. After a normal close the boxes are
    // already empty and nothing is left to remove.
    remove_note_files();
}


QLineEdit* item_view::panel_box(const QString& name) const {
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Read from the text on the screen, so it is valid after fill_panel. A blank or non-numeric text,
// or a shape without such a box, gives 0.
qint64 item_view::panel_number() const {
    const QLineEdit* box = panel_box(row_.shape == panel_shape::fax_email ? QStringLiteral("mserial")
                                                                          : QStringLiteral("mdaftar_num"));
    return box ? box->text().trimmed().toLongLong() : 0;
}

// --- building ---------------------------------------------------------------

void item_view::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1, 1);
    SSTab1->addTab(build_panel(), QStringLiteral("Basic Information"));
    build_files(SSTab1);
    if (row_.page_kind)
        SSTab1->addTab(build_pages(), QStringLiteral("Image"));
    if (row_.kind_code == 2) {
        // The outgoing letter shows its copies under its panel.
        auto* history = new QWidget(SSTab1);
        build_history(history);
        // Tab 0 is the panel page and its layout is a box layout; the cast rests on both.
        // history_page_ stays null here, which tells load and build_history that the grid was made
        // with the window.
        static_cast<QBoxLayout*>(SSTab1->widget(0)->layout())->addWidget(history, 1);
    } else {
        history_page_ = new later_page(SSTab1, [this](QWidget* page) { build_history(page); });
        SSTab1->addTab(history_page_, row_.kind_code == 1 ? QStringLiteral("Other Refrences")
                                                          : QStringLiteral("Other References"));
    }
    if (row_.copies) {
        copies_page_ = new later_page(SSTab1, [this](QWidget* page) { build_copies(page); });
        SSTab1->addTab(copies_page_, QStringLiteral("Other Copys"));
    }
    // Connected after the tabs are in: adding the first tab to an empty tab widget changes the
    // current page by itself and would run this too early.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int at) {
        // Only the first page is on the first screen.
        if (at > 0)
            finish_opening();
        make_page(SSTab1->widget(at));
    });
    auto* strips = new QHBoxLayout;
    top->addLayout(strips);
    build_reply();
    strips->addWidget(SSTab2, 1);
    // Without a kind of recipient there is no referral strip, and SSDBGrid1 and SSTab3 stay null
    // for the later steps to test.
    if (!row_.recipient_kind.isEmpty()) {
        build_referral();
        strips->addWidget(SSTab3, 1);
    }
    // Not shown in the window; it holds the cancelled mark that fill_panel reads for the item.
    mbatel = new QCheckBox(QStringLiteral("باطل شده"), this);
    mbatel->setObjectName(QStringLiteral("mbatel"));
    mbatel->hide();
    resize(ui::twips_to_pixels(11500), ui::twips_to_pixels(8200));
}

QWidget* item_view::build_panel() {
    auto& pictures = startup::data_form();
    auto* page = new QWidget(SSTab1);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int at = 0;
    const bool masked = row_.shape == panel_shape::letter;
    for (const field& f : panel_fields(row_)) {
        QLineEdit* box = f.date && masked ? ui::locked_date(page, f.name) : ui::locked_box(page, f.name);
        boxes_[QString::fromLatin1(f.name)] = box;
        // Each field takes two grid columns, caption and box. Field 4 gives r = 1 and c = 2: the
        // second line, caption in column 2 and box in column 3.
        const int r = at / 3, c = (at % 3) * 2;
        grid->addWidget(new QLabel(f.caption, page), r, c);
        grid->addWidget(box, r, c + 1);
        ++at;
    }
    if (row_.shape == panel_shape::letter) {
        mbaygan = ui::passing_mark(page, "mbaygan", QStringLiteral("نامه بايگاني شده"));
        mbaygan->setEnabled(false);
        grid->addWidget(mbaygan, at / 3 + 1, 0, 1, 2);
    }
    auto* remarks = new QHBoxLayout;
    layout->addLayout(remarks);
    auto* attach = new QLabel(page);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setToolTip(remarks_tip);
    attach->setPixmap(pictures.ImageList1.picture(1).pixmap(24, 24));
    remarks->addWidget(attach);
    mattach = ui::locked_box(page, "mattach");
    mattach->setMaxLength(1000);
    // Entered in boxes_ by hand, as it is not among the panel_fields; fill_panel then finds it by
    // name like the others.
    boxes_[QStringLiteral("mattach")] = mattach;
    remarks->addWidget(mattach, 1);
    image_nameh = new QLabel(page);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setPixmap(pictures.automation.picture(row_.picture).pixmap(48, 48));
    remarks->addWidget(image_nameh);
    if (row_.own_notes) {
        play = view_button(page, "play", pictures.record.picture(4), play_tip);
        signature_view = view_button(page, "signature_view", pictures.record.picture(6), signature_view_tip);
        connect(play, &QPushButton::clicked, this, [this] { play_own_voice(); });
        connect(signature_view, &QPushButton::clicked, this, [this] { show_own_signature(); });
        remarks->addWidget(play);
        remarks->addWidget(signature_view);
    }
    if (row_.shape == panel_shape::workflow) {
        // The request text stands over the item's own files.
        SSDBGrid11 = view_grid(page, "SSDBGrid11");
        SSDBGrid11->set_columns({column("path", QStringLiteral("path"), 3000),
                                 column("desc", reply_texts::description_caption, 3000),
                                 column("antaghal", reply_texts::copy_out_caption, 900, ui::cell_button::whole),
                                 column("run", reply_texts::run_caption, 900, ui::cell_button::whole),
                                 hidden_column("radif")});
        SSDBGrid11->set_button_click([this](int r, int c) {
            // The grid has two button columns, so a button that is not the copy-out one is the
            // open one.
            open_stored(SSDBGrid11, r, row_.file_kind, SSDBGrid11->grid_columns()[c].field == QLatin1String("antaghal"));
        });
        layout->addWidget(SSDBGrid11, 1);
    } else if (row_.kind_code != 2) {
        // The outgoing letter's copies take the room under its panel.
        layout->addStretch(1);
    }
    return page;
}

// A draft gets a tab for its letter and a salary slip none at all. In both cases files_page_ and
// files_grid_ stay null, and SSDBGrid10() then returns null.
void item_view::build_files(QTabWidget* tabs) {
    switch (row_.shape) {
    case panel_shape::letter:
    case panel_shape::archive:
    case panel_shape::workflow:
    case panel_shape::fax_email:
        break;
    case panel_shape::draft: {
        auto* letter = new QWidget(tabs);
        auto* l = new QVBoxLayout(letter);
        auto* OLE1 = new QLabel(letter);
        OLE1->setObjectName(QStringLiteral("OLE1"));
        l->addWidget(OLE1, 1);
        tabs->addTab(letter, QStringLiteral("The Letter"));
        return;
    }
    case panel_shape::salary_slip:
        return;
    }
    QString caption = QStringLiteral("Attachment");
    if (row_.shape == panel_shape::fax_email)
        caption = row_.kind_code == 6 ? QStringLiteral("Faxs") : QStringLiteral("Emails");
    files_page_ = new later_page(tabs, [this](QWidget* page) { make_files(page); });
    tabs->addTab(files_page_, caption);
}

// Runs when the page is first shown or asked for, possibly well after load. It therefore sets the
// columns for reading, opens them for an answer if the item takes one, and puts in the waiting
// rows last, once the columns are final.
void item_view::make_files(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    files_grid_ = view_grid(page, "SSDBGrid10");
    l->addWidget(files_grid_);
    ui::item_grid* const SSDBGrid10 = files_grid_;
    switch (row_.shape) {
    case panel_shape::letter:
    case panel_shape::archive:
        SSDBGrid10->set_columns({column("desc", reply_texts::description_caption, 4000),
                                 column("antaghal", reply_texts::copy_out_caption, 900, ui::cell_button::whole),
                                 column("run", reply_texts::run_caption, 900, ui::cell_button::whole),
                                 hidden_column("radif")});
        break;
    case panel_shape::workflow:
        SSDBGrid10->set_columns(answer_file_columns(nullptr));
        break;
    default:
        SSDBGrid10->set_columns(line_columns(false));
        break;
    }
    // A workflow item's own files stand in SSDBGrid11 on the panel; this grid holds its answer
    // files, stored under a kind of their own.
    const int kind = row_.shape == panel_shape::workflow ? row_.answer_file_kind : row_.file_kind;
    SSDBGrid10->set_button_click([this, SSDBGrid10, kind](int r, int c) {
        const QString f = SSDBGrid10->grid_columns()[c].field;
        if (row_.shape == panel_shape::fax_email) {
            // The row index may lie past the data, and there is no file behind such a row.
            if (r >= SSDBGrid10->data_row_count())
                return;
            if (f == QLatin1String("select")) {
                // The small button ticks and unticks the row's choice.
                if (item_.answerable())
                    SSDBGrid10->set_cell(r, c, SSDBGrid10->cell(r, c).trimmed().toLongLong() != 0 ? QStringLiteral("0")
                                                                                                   : QStringLiteral("1"));
                return;
            }
            const qint64 radif = SSDBGrid10->cell(r, 0).toLongLong();
            const attachments::file_key key{kind, item_.number(), int(radif), company_, {}};
            if (f == QLatin1String("antaghal"))
                files_->copy_file(key);
            else
                files_->open_file(key);
            return;
        }
        if (row_.shape == panel_shape::workflow) {
            answer_file_button(r, c);
            return;
        }
        open_stored(SSDBGrid10, r, kind, f == QLatin1String("antaghal"));
    });
    if (item_.answerable())
        open_for_answer();
    // The answer files' descriptions come with the re-referral lists.
    if (!opening_finished_)
        SSDBGrid10->set_lists_to_come([this] { finish_opening(); });
    if (files_fill_) {
        files_fill_(*SSDBGrid10);
        // Dropped after use, which frees the rows it holds and keeps them from being put in twice.
        files_fill_ = nullptr;
    }
}

ui::item_grid* item_view::SSDBGrid10() {
    make_page(files_page_);
    return files_grid_;
}

referral::referral_grid* item_view::referral() {
    finish_opening();
    return referral_;
}

// finish_opening reads the rows and the viewing right, and make_page gives them a grid. Both do
// nothing the second time, so the accessor can be called freely and hands back a filled grid; the
// three below work alike.
ui::item_grid* item_view::SSDBGrid2() {
    finish_opening();
    make_page(history_page_);
    return history_grid_;
}

ui::item_grid* item_view::SSDBGrid3() {
    finish_opening();
    make_page(copies_page_);
    return copies_grid_;
}

QLabel* item_view::Text2() {
    finish_opening();
    make_page(history_page_);
    return history_notice_;
}

QLabel* item_view::Text3() {
    finish_opening();
    make_page(copies_page_);
    return copies_notice_;
}

void item_view::open_for_answer() {
    ui::item_grid* const SSDBGrid10 = files_grid_;
    // The page is not made yet. Nothing is lost, because make_files calls this method itself when
    // the item can be answered.
    if (!SSDBGrid10)
        return;
    if (row_.shape == panel_shape::fax_email) {
        SSDBGrid10->set_columns(line_columns(true));
    } else if (row_.shape == panel_shape::workflow) {
        // lists_ may still be empty here. finish_opening fills the same object in place, so the
        // column needs no second setting.
        SSDBGrid10->set_columns(answer_file_columns(lists_));
        SSDBGrid10->set_allow_add(true);
        SSDBGrid10->set_allow_delete(true);
        SSDBGrid10->set_delete_question({});
    } else {
        return;
    }
    // The grid was made for viewing, where whole rows are enough; typing an answer needs the edit
    // triggers and the selection of single cells.
    SSDBGrid10->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    SSDBGrid10->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void item_view::answer_file_button(int r, int c) {
    ui::item_grid* const SSDBGrid10 = files_grid_;
    const QString f = SSDBGrid10->grid_columns()[c].field;
    const int path = SSDBGrid10->column_of(QStringLiteral("path"));
    const int radif = SSDBGrid10->column_of(QStringLiteral("radif"));
    if (f == QLatin1String("run")) {
        if (r >= SSDBGrid10->data_row_count())
            return;
        // A file chosen now opens where it is; a stored one from the database.
        if (SSDBGrid10->cell(r, radif).isEmpty()) {
            const QString chosen = SSDBGrid10->cell(r, path).trimmed();
            if (!chosen.isEmpty())
                ::attachments::open_with_program(chosen);
            return;
        }
        open_stored(SSDBGrid10, r, row_.answer_file_kind, false);
        return;
    }
    // From here on a path is being chosen, which an item that takes no answer does not allow.
    if (!item_.answerable() || (f != QLatin1String("seek") && f != QLatin1String("path")))
        return;
    if (r < SSDBGrid10->data_row_count() && !SSDBGrid10->cell(r, radif).isEmpty())
        return;  // a stored file keeps its path
    QString chosen;
    if (f == QLatin1String("seek")) {
        // The picker's state is shared by the program. The old pattern is put back afterwards, and
        // chosen_file is cleared beforehand so that a picker left without a choice yields an empty
        // path and not the previous one.
        tools::picker_values& picker = tools::picker_state();
        const QString pattern = picker.picker_pattern;
        picker.picker_pattern = QStringLiteral("*.*");
        picker.chosen_file.clear();
        startup::show_form(QStringLiteral("find_file"));
        chosen = picker.chosen_file;
        picker.picker_pattern = pattern;
    } else {
        // A reference to the program's last folder: the assignment further down makes the next
        // dialog start where this file was found.
        QString& folder = startup::last_file_folder();
        chosen = startup::open_file_dialog(
            this, true, reply_texts::pick_file_title, folder,
            startup::file_filter({}, QStringLiteral("All files"), QStringLiteral("*.*")), 1, QStringLiteral(".txt"));
        // A cancelled dialog answers with its start: nothing was chosen.
        if (chosen == folder)
            chosen.clear();
        if (!chosen.trimmed().isEmpty()) {
            startup::fix_path_letters(chosen);
            startup::fix_file_name_letters(chosen);
            folder = startup::folder_part(chosen);
        }
    }
    if (chosen.trimmed().isEmpty())
        return;
    // A choice made below the data adds a row with a blank cell for each column. With 2 rows and a
    // press on row 5, the new row is appended and r becomes 3 - 1 = 2, where the path then goes.
    if (r >= SSDBGrid10->data_row_count()) {
        QStringList cells;
        for (int i = 0; i < static_cast<int>(SSDBGrid10->grid_columns().size()); ++i)
            cells << QString();
        SSDBGrid10->append_row(cells);
        r = SSDBGrid10->data_row_count() - 1;
    }
    SSDBGrid10->set_cell(r, path, chosen);
}

void item_view::open_stored(ui::item_grid* grid, int r, int kind, bool copy) {
    // The file is found by the number in the hidden radif column and not by its place in the grid,
    // so the grid passed in has to have that column.
    const int radif = grid->cell(r, grid->column_of(QStringLiteral("radif"))).toInt();
    const attachments::file_key key{kind, item_.number(), radif, company_, {}};
    if (copy)
        files_->copy_file(key);
    else
        files_->open_file(key);
}

namespace {

std::vector<ui::grid_column> history_columns(const view_row& row, bool copies) {
    // An outgoing letter and copies are sent, other items are referred, and the date caption
    // follows that.
    const QString sent = copies || row.kind_code == 2 ? QStringLiteral("تاريخ ارسال") : QStringLiteral("تاريخ ارجاع");
    const QString note = row.kind_code == 4 ? QStringLiteral("ياداشت پاسخ") : QStringLiteral("يادداشت پاسخ");
    return {column("faras", QStringLiteral("فرستنده"), 1500),
            column("date", sent, 1800),
            column("olaviat", QStringLiteral("الويت"), 700),
            column("arja", QStringLiteral("گيرنده"), 1500),
            column("aghdam", QStringLiteral("اقدام"), 1500),
            column("pasokh", QStringLiteral("پاسخ گيرنده"), 2500),
            column("return_date", QStringLiteral("تاريخ پاسخ"), 1800),
            column("sound", QStringLiteral("صوت پاسخ"), 900, ui::cell_button::ellipsis),
            column("sign", note, 900, ui::cell_button::ellipsis),
            hidden_column("radif")};
}

}  // namespace

// Used in two ways. On a page of its own it runs late and takes over what finish_opening has put
// by; under the outgoing letter's panel it runs during build, and load and finish_opening fill the
// grid directly.
void item_view::build_history(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    history_notice_ = new QLabel(row_.hidden_notice, page);
    history_notice_->setObjectName(QStringLiteral("Text2"));
    history_notice_->hide();
    l->addWidget(history_notice_);
    history_grid_ = view_grid(page, "SSDBGrid2");
    history_grid_->set_columns(history_columns(row_, false));
    ui::show_at_least_rows(*history_grid_, 4);
    // row_.referrals is passed as the object itself: play_history_note recognises the source by
    // its address, so a copy would be taken for the copies' source.
    history_grid_->set_button_click([this](int r, int c) { play_history_note(history_grid_, row_.referrals, r, c); });
    l->addWidget(history_grid_, 1);
    if (history_page_)
        take_held(history_grid_, history_notice_, row_.referrals.layout_grid, history_rows_);
}

void item_view::build_copies(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    copies_notice_ = new QLabel(no_other_copies, page);
    copies_notice_->setObjectName(QStringLiteral("Text3"));
    copies_notice_->hide();
    copies_grid_ = view_grid(page, "SSDBGrid3");
    copies_grid_->set_columns(history_columns(row_, true));
    ui::show_at_least_rows(*copies_grid_, 4);
    // The dereference holds because this page is added just for rows of the table that have
    // copies.
    copies_grid_->set_button_click([this](int r, int c) { play_history_note(copies_grid_, *row_.copies, r, c); });
    l->addWidget(copies_notice_);
    l->addWidget(copies_grid_);
    take_held(copies_grid_, copies_notice_, row_.copies->layout_grid, copies_rows_);
}

void item_view::take_held(ui::item_grid* grid, QLabel* notice, int layout_grid, std::vector<db::packed_row>& rows) {
    // A history grid made after the opening: what the opening found for it.
    if (layout_grid)
        ui::use_grid_layout_file(*grid, row_.form, layout_grid);
    // Unset as long as the right has not been found out; grid and notice then keep the state they
    // were made in, and finish_opening sets them later.
    if (may_see_others_) {
        grid->setVisible(*may_see_others_);
        notice->setVisible(!*may_see_others_);
    }
    grid->set_packed_rows(rows);
    // The grid has its rows now, and the member's memory is given back.
    rows = {};
}

void item_view::play_history_note(ui::item_grid* grid, const history_source& source, int r, int c) {
    const QString field = grid->grid_columns()[c].field;
    if (field != QLatin1String("sound") && field != QLatin1String("sign"))
        return;
    const bool voice = field == QLatin1String("sound");
    // The number the rows were read under, kept by fill_history. Referrals and copies may be
    // marked by different numbers, so the note is looked up with the one that belongs to its grid.
    const qint64 mark = &source == &row_.referrals ? mark_number_ : copy_mark_number_;
    // The note of the row's own referral, whatever its place in the grid.
    const int radif = grid->cell(r, grid->column_of(QStringLiteral("radif"))).toInt();
    const attachments::note_key key{voice ? attachments::note_sort::voice : attachments::note_sort::signature,
                                    row_.notes_kind, mark, source.note_no, radif, company_};
    if (voice)
        files_->play_voice(key, reply_texts::no_voice_in_history);
    else
        files_->show_signature(key);
}

void item_view::build_reply() {
    auto& pictures = startup::data_form();
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto* page = new QWidget(SSTab2);
    SSTab2->addTab(page, QStringLiteral("Reply"));
    auto* l = new QGridLayout(page);
    mpasokh = new QLineEdit(page);
    mpasokh->setObjectName(QStringLiteral("mpasokh"));
    mpasokh->setMaxLength(500);
    l->addWidget(mpasokh, 0, 0, 1, 6);
    roat = new QCheckBox(seen_box, page);
    roat->setObjectName(QStringLiteral("roat"));
    bayan = new QCheckBox(stated_box, page);
    bayan->setObjectName(QStringLiteral("bayan"));
    // Each box gets the other as its counterpart, so that ticking one unticks the other through
    // click_quick.
    connect(roat, &QCheckBox::toggled, this, [this](bool on) { click_quick(roat, bayan, seen_box, on); });
    connect(bayan, &QCheckBox::toggled, this, [this](bool on) { click_quick(bayan, roat, stated_box, on); });
    m_update = view_button(page, "m_update", pictures.ImageList1.picture(21), save_tip);
    record = view_button(page, "record", pictures.record.picture(1), record_tip);
    signature = view_button(page, "signature", pictures.record.picture(5), signature_tip);
    picture_pasokh = new QLabel(page);
    picture_pasokh->setObjectName(QStringLiteral("picture_pasokh"));
    picture_pasokh->setPixmap(pictures.disk.picture(4).pixmap(24, 24));
    int c = 0;
    // The six widgets fill columns 0 to 5 under the reply line, which spans the same six. A
    // draft's open button then takes column 6.
    for (QWidget* w : std::initializer_list<QWidget*>{roat, bayan, m_update, record, signature, picture_pasokh})
        l->addWidget(w, 1, c++);
    if (row_.shape == panel_shape::draft) {
        m_open = view_button(page, "m_open", ui::meaning_icon("open document"), open_letter_tip);
        l->addWidget(m_open, 1, c++);
        connect(m_open, &QPushButton::clicked, this, [this] { open_letter(); });
    }
    connect(m_update, &QPushButton::clicked, this, [this] {
        // Tested at the press and not when connecting, so a save function set after the window was
        // made still works.
        if (the_reply_save())
            the_reply_save()(*this);
    });
    connect(record, &QPushButton::clicked, this, [this] { record_voice(); });
    connect(signature, &QPushButton::clicked, this, [this] { draw_signature(); });
    mPath_wav = hidden_box(page, "mPath_wav");
    mPath_sign = hidden_box(page, "mPath_sign");
}

// Makes the bare grid and its tab. The referral logic and the picker button are added in load,
// which sets up the lists they use.
void item_view::build_referral() {
    SSTab3 = new QTabWidget(this);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    auto* page = new QWidget(SSTab3);
    SSTab3->addTab(page, QStringLiteral("Refer"));
    auto* l = new QVBoxLayout(page);
    SSDBGrid1 = new ui::item_grid(page);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    l->addWidget(SSDBGrid1, 1);
}

// --- loading ------------------------------------------------------------------

void item_view::load() {
    const auto& state = startup::login_state();
    // First of all, since the steps below and the pages made on demand take the item's number, tab
    // and state from item_.
    item_ = read_opened_item(cartable::current());
    // A locked reply is shown as it was given, with saving and recording turned off.
    if (item_.reply_locked()) {
        m_update->setEnabled(false);
        record->setEnabled(false);
        mpasokh->setText(item_.reply);
    }
    browse::run_reported(ask_, [&] { write_seen_log(conn(), row_, item_); });
    if (SSDBGrid1 && row_.referral_layout_grid)
        ui::use_grid_layout_file(*SSDBGrid1, row_.form, row_.referral_layout_grid);
    // A page whose grid's layout file is still to be written is made now,
    // as the opening writes the file.
    if (!history_page_ && row_.referrals.layout_grid)
        ui::use_grid_layout_file(*history_grid_, row_.form, row_.referrals.layout_grid);
    else if (ui::grid_layout_file_missing(row_.form, row_.referrals.layout_grid))
        make_page(history_page_);
    if (row_.copies && ui::grid_layout_file_missing(row_.form, row_.copies->layout_grid))
        make_page(copies_page_);
    // Centred once show_form has enlarged it for the zoom, 1200 twips down.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int w = width();
        // The window grows by zoom_percent after this, so half the growth is taken off the left
        // edge. On a screen 1920 wide, with w = 800 and a zoom of 50, x is 560 - 200 = 360; the
        // window becomes 1200 wide and leaves 360 on either side.
        move((screen->availableGeometry().width() - w) / 2 - w * state.zoom_percent / 200, ui::twips_to_pixels(1200));
    }
    if (SSDBGrid1) {
        // The grid stands ready with its lists, empty until they are read
        // (and when they cannot be): before a cell editor or the picker
        // opens they are.
        lists_held_ = std::make_shared<referral::referral_lists>();
        // Two pointers to one object: lists_held_ is the one finish_opening writes through, lists_
        // the one handed to the grids for reading.
        lists_ = lists_held_;
        referral_ = new referral::referral_grid(SSDBGrid1, lists_, row_.shape != panel_shape::workflow);
        SSDBGrid1->set_lists_to_come([this] { finish_opening(); });
        L_carbar = referral_->make_picker_button(SSTab3->widget(0));
        // pressed comes before clicked, so the lists are read by the time the click opens the
        // picker.
        connect(L_carbar, &QPushButton::pressed, this, [this] { finish_opening(); });
        L_carbar->setIcon(startup::data_form().ImageList1.picture(30));
        SSTab3->widget(0)->layout()->addWidget(L_carbar);
    }
    browse::run_reported(ask_, [&] {
        fill_files();
        fill_panel();
    });
    // The outgoing letter shows its copies on the first screen.
    if (!history_page_)
        finish_opening();
}

// Does the slower half of the opening once, whoever asks first. It needs the panel filled, because
// the history of some items is looked up by the number shown there.
void item_view::finish_opening() {
    if (opening_finished_)
        return;
    // Set before the work: a message shown below runs an event loop, and a paint or a tab change
    // in it would otherwise start everything again. It also means that a failed read is not
    // repeated.
    opening_finished_ = true;
    if (lists_held_)
        browse::run_reported(ask_, [&] {
            *lists_held_ =
                *referral::load_referral_lists(conn(), {row_.recipient_kind, row_.shape == panel_shape::workflow});
        });
    browse::run_reported(ask_, [&] {
        const auto may = may_see_other_referrals(conn(), row_, company_, startup::login_state().active_user_name);
        // No answer leaves both the grids and may_see_others_ untouched.
        if (!may)
            return;
        may_see_others_ = may;
        // A grid whose page is not made yet is null and passed over; take_held applies the stored
        // right to it later.
        for (auto [grid, notice] : {std::pair{history_grid_, history_notice_}, std::pair{copies_grid_, copies_notice_}})
            if (grid) {
                grid->setVisible(*may);
                notice->setVisible(!*may);
            }
    });
    browse::run_reported(ask_, [&] {
        show_first_page();
        fill_history();
    });
}

void item_view::fill_panel() {
    // Names without a box in this shape are skipped, so read_panel may return more than the panel
    // shows. The two check marks are matched by name first, as they are not in boxes_.
    const panel_values values = read_panel(conn(), row_, item_.number(), company_);
    for (const auto& [name, text] : values) {
        if (name == QLatin1String("mbatel"))
            mbatel->setChecked(text == QLatin1String("1"));
        else if (name == QLatin1String("mbaygan")) {
            if (mbaygan)
                mbaygan->setChecked(text == QLatin1String("1"));
        } else if (QLineEdit* box = panel_box(name)) {
            // A date box takes its value through its own setter; the other boxes get the text as
            // it is.
            if (auto* date = dynamic_cast<ui::date_box*>(box))
                date->set_date_text(text);
            else
                box->setText(text);
        }
    }
    if (row_.shape == panel_shape::draft)
        if (const auto stored = drafted_letter_file(conn(), item_.number(), company_)) {
            document_ = stored->bytes;
            document_path_ = stored->path;
        }
}

void item_view::fill_files() {
    const qint64 number = item_.number();
    // Each file's row packed as the grid keeps it, as it is read, from one
    // list of cells that keeps its room from row to row.
    auto file_rows = [&](int kind, bool with_seek, bool with_path) {
        std::vector<db::packed_row> rows;
        QStringList cells;
        each_item_file(conn(), kind, number, company_, [&](const item_file& f) {
            // The cells have to come out in the columns' order. Without seek and path they are
            // description, copy-out, run, radif; with path alone, path stands in front; with both,
            // they are seek, path, description, run, radif, since the answer files have no
            // copy-out column.
            cells.clear();
            if (with_seek)
                cells << QString();
            if (with_path)
                cells << f.path;
            cells << f.attach;
            if (!with_seek)
                cells << QString();  // antaghal
            cells << QString() << QString::number(f.radif);
            rows.emplace_back(cells, cells.size());
        });
        return rows;
    };
    // The files' page may wait: its rows go to it when it is made.
    auto hand_over = [this](std::function<void(ui::item_grid&)> fill) {
        if (files_grid_)
            fill(*files_grid_);
        else
            files_fill_ = std::move(fill);
    };
    switch (row_.shape) {
    case panel_shape::letter:
    case panel_shape::archive:
        // The capture calls file_rows while the lambda is being made, so the rows are read now,
        // during load, even when the page is first shown much later.
        hand_over([rows = file_rows(row_.file_kind, false, false)](ui::item_grid& g) { g.set_packed_rows(rows); });
        break;
    case panel_shape::workflow:
        SSDBGrid11->set_packed_rows(file_rows(row_.file_kind, false, true));
        // Opened from the pending list the grid waits for the user's own answer files.
        if (item_.tab != cartable::cartable_tab::received)
            hand_over([rows = file_rows(row_.answer_file_kind, true, true)](ui::item_grid& g) { g.set_packed_rows(rows); });
        else
            hand_over([](ui::item_grid& g) { g.clear_rows(); });
        break;
    case panel_shape::fax_email: {
        std::vector<QStringList> rows;
        // Six cells to match line_columns: number, description, two buttons, the answer and a
        // blank choice.
        for (const item_line& line : covered_lines(conn(), row_, number, item_.serial.toLongLong(), company_))
            rows.push_back({QString::number(line.radif), line.attach, QString(), QString(), line.answer, QString()});
        hand_over([rows = std::move(rows)](ui::item_grid& g) { g.set_rows(rows); });
        break;
    }
    case panel_shape::draft:
    case panel_shape::salary_slip:
        break;
    }
}

void item_view::fill_history() {
    auto mark_of = [&](const history_source& s) {
        // Depending on the table row, the history is kept under the number shown in the panel or
        // under the item's own. That is why fill_panel has to have run before.
        return s.mark == mark_source::panel_number ? panel_number() : item_.number();
    };
    // A page that waits takes its rows when it is made.
    auto hand_over = [](ui::item_grid* grid, std::vector<db::packed_row>& kept, std::vector<db::packed_row> rows) {
        if (grid)
            grid->set_packed_rows(rows);
        else
            kept = std::move(rows);
    };
    // Kept beyond this call, because playing a note from the grid looks it up by the same number.
    mark_number_ = mark_of(row_.referrals);
    hand_over(history_grid_, history_rows_,
              history_rows(conn(), row_.referrals, row_.notes_kind, item_.number(), mark_number_, company_));
    if (row_.copies) {
        copy_mark_number_ = mark_of(*row_.copies);
        hand_over(copies_grid_, copies_rows_,
                  history_rows(conn(), *row_.copies, row_.notes_kind, item_.number(), copy_mark_number_, company_));
    }
}

// --- notes ------------------------------------------------------------------------

void item_view::record_voice() {
    // Cleared first, so that a form closed without a recording returns an empty path. The box is
    // then emptied, and the earlier recording is removed by the test below.
    tools::wav_path().clear();
    startup::show_form(QStringLiteral("wav"));
    const QString recorded = tools::wav_path();
    // A recording replaced or abandoned is nobody's: it goes at once.
    if (!mPath_wav->text().isEmpty() && mPath_wav->text() != recorded)
        attachments::remove_note_file(mPath_wav->text());
    mPath_wav->setText(recorded);
}

void item_view::draw_signature() {
    // Unlike a recording, the signature's present path is handed to the form, and whatever path
    // the form leaves takes its place.
    tools::sign_path() = mPath_sign->text();
    startup::show_form(QStringLiteral("sign"));
    mPath_sign->setText(tools::sign_path());
}

void item_view::play_own_voice() {
    // The item's own note is filed under the item number with radif 0, where the notes in the
    // history carry the radif of their referral.
    files_->play_voice({attachments::note_sort::voice, row_.notes_kind, item_.number(), attachments::note_no::item, 0,
                        company_});
}

void item_view::show_own_signature() {
    files_->show_signature({attachments::note_sort::signature, row_.notes_kind, item_.number(),
                            attachments::note_no::item, 0, company_});
}

// --- the reply strip and the window ----------------------------------------------------

void item_view::click_quick(QCheckBox* box, QCheckBox* other, const QString& text, bool ticked) {
    (void)box;
    if (ticked) {
        // Unticking comes first because it runs this method for the other box, which clears the
        // reply if it still holds that box's text. With the first box's text in the line, ticking
        // the second thus empties it and then writes its own. A reply the user typed is not empty
        // and matches neither text, so it stays.
        other->setChecked(false);
        if (mpasokh->text().isEmpty())
            mpasokh->setText(text);
    } else if (mpasokh->text() == text) {
        mpasokh->clear();
    }
}

void item_view::activated() {
    // Unchanged after the zoom's colour: Qt leaves the widgets as they are.
    QPalette p = palette();
    p.setColor(QPalette::Window, active_colour);
    setPalette(p);
    setAutoFillBackground(true);
    // Views without a referral strip have no such grid.
    if (SSDBGrid1) {
        QPalette g = SSDBGrid1->palette();
        g.setColor(QPalette::Text, Qt::black);
        SSDBGrid1->setPalette(g);
    }
}

// Called on closing, on done and on destruction, in some cases one after another. Clearing the box
// after the removal makes the later calls harmless. A reply being saved has to take the note files
// before the window closes.
void item_view::remove_note_files() {
    for (QLineEdit* box : {mPath_wav, mPath_sign}) {
        if (!box)
            continue;
        if (!box->text().isEmpty())
            attachments::remove_note_file(box->text());
        box->clear();
    }
}

void item_view::closeEvent(QCloseEvent* event) {
    remove_note_files();
    QDialog::closeEvent(event);
}

void item_view::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The first screen is on its way: the rest of the opening follows it.
    if (!opening_finished_ && !finish_posted_) {
        // Several paints may come before the queued call runs, and the mark keeps it from being
        // posted more than once. Queued, the call waits until this paint is over; Qt drops it if
        // the window is destroyed first.
        finish_posted_ = true;
        QMetaObject::invokeMethod(this, [this] { finish_opening(); }, Qt::QueuedConnection);
    }
}

// Accepting and rejecting both end here, so the note files go even when the dialog is finished
// from code and not by closing its window.
void item_view::done(int result) {
    remove_note_files();
    QDialog::done(result);
}

}  // namespace automation::item_views
