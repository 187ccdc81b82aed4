/*
 * Shows one page of a spool at a time, with buttons, keys and a zoom box around a scrolled page
 * widget. Each navigation or zoom action changes only the page number or the zoom factor and then
 * calls update_view, which loads the page if needed and brings the widget, label and buttons into
 * line. The page widget paints from a reference to the window's one loaded page, so replacing that
 * page's contents and calling set_page is enough to show another. Printing and PDF export read the
 * spool directly and do not depend on the page or zoom on screen.
 */
#include "platform/report/preview_window.h"

#include "platform/report/paint.h"
#include "platform/report/pdf_output.h"
#include "platform/report/print_progress.h"
#include "platform/report/printing.h"
#include "platform/pictures/pictures.h"
#include "platform/ui/escape_close.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace report {

// One page on the screen at the preview's zoom.
class page_view : public QWidget {
public:
    explicit page_view(const rendered_document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
        // paintEvent fills the whole widget itself, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // `scale` is pixels per twip: at 96 dpi and zoom 1 it is 96 / 1440, so a page 12240 twips wide
    // becomes 816 pixels. The size never falls below one pixel.
    void set_page(int page, double scale) {
        page_ = page;
        scale_ = scale;
        setFixedSize(std::max(1, static_cast<int>(std::lround(doc_.page_twips.width() * scale))),
                     std::max(1, static_cast<int>(std::lround(doc_.page_twips.height() * scale))));
        // A new page of the same size causes no resize, so the repaint has to be asked for.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // From here on the painter works in twips, the unit paint_page draws in.
        p.scale(scale_, scale_);
        paint_page(p, doc_, page_);
    }

private:
    // Refers to the window's shown_, which is assigned anew for each page; it must stay the same
    // object for as long as the view paints.
    const rendered_document& doc_;
    int page_ = 0;
    double scale_ = 1;
};

namespace {

QToolButton* tool_button(QWidget* parent, const char* picture, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setIcon(ui::meaning_icon(picture));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

preview_window::preview_window(const rendered_document& doc, QWidget* parent) : preview_window(page_spool(doc), parent) {}

preview_window::preview_window(page_spool pages, QWidget* parent) : QWidget(parent), pages_(std::move(pages)) {
    setObjectName(pages_.name());
    setWindowTitle(pages_.name());
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::StrongFocus);

    first_ = tool_button(this, "first", QStringLiteral("صفحه اول"));
    previous_ = tool_button(this, "previous", QStringLiteral("صفحه قبل"));
    next_ = tool_button(this, "next", QStringLiteral("صفحه بعد"));
    last_ = tool_button(this, "last", QStringLiteral("صفحه آخر"));
    page_label_ = new QLabel(this);
    page_label_->setObjectName(QStringLiteral("page_label"));
    page_label_->setLayoutDirection(Qt::LeftToRight);  // "3 / 12" reads left to right
    zoom_box_ = new QComboBox(this);
    zoom_box_->setObjectName(QStringLiteral("zoom"));
    // Each entry's data is the factor handed to set_zoom; 0 stands for fitting the width.
    zoom_box_->addItem(QStringLiteral("عرض صفحه"), 0.0);
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoom_box_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Matches the initial zoom_ of 1.
    zoom_box_->setCurrentIndex(zoom_box_->findData(1.0));
    auto* print_button = new QToolButton(this);
    print_button->setObjectName(QStringLiteral("print"));
    print_button->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    print_button->setText(QStringLiteral("چاپ"));
    print_button->setToolTip(QStringLiteral("چاپ"));
    print_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_),
                       static_cast<QWidget*>(page_label_), static_cast<QWidget*>(next_), static_cast<QWidget*>(last_)})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(zoom_box_);
    bar->addSpacing(12);
    bar->addWidget(print_button);
    bar->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The page itself is laid out left to right: its coordinates are the paper's.
    view_ = new page_view(shown_, scroll_);
    view_->setObjectName(QStringLiteral("page"));
    view_->setLayoutDirection(Qt::LeftToRight);
    scroll_->setWidget(view_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    column->addWidget(scroll_, 1);

    QObject::connect(first_, &QToolButton::clicked, this, [this] { first_page(); });
    QObject::connect(previous_, &QToolButton::clicked, this, [this] { previous_page(); });
    QObject::connect(next_, &QToolButton::clicked, this, [this] { next_page(); });
    QObject::connect(last_, &QToolButton::clicked, this, [this] { last_page(); });
    QObject::connect(print_button, &QToolButton::clicked, this, [this] { print(); });
    // `activated` fires only on the user's choice, so set_zoom can move the box's selection
    // without being called again.
    QObject::connect(zoom_box_, &QComboBox::activated, this,
                     [this](int index) { set_zoom(zoom_box_->itemData(index).toDouble()); });
    // Needs the label, buttons, scroll area and view made above. The first page loads here, since
    // shown_page_ starts at -1 and so differs from page_.
    update_view();
    // Esc closes the preview as it closes every other child window, whatever
    // of it has the focus.
    ui::install_escape_close(this);
}

preview_window::~preview_window() = default;

// The returned reference holds until set_pages drops the cached copy; callers must not keep it
// beyond that.
const rendered_document& preview_window::document() const {
    if (!whole_) whole_ = pages_.document();
    return *whole_;
}

void preview_window::set_document(const rendered_document& doc) { set_pages(page_spool(doc)); }

void preview_window::set_pages(page_spool pages) {
    pages_ = std::move(pages);
    whole_.reset();
    // Forces a reload even when the old page was also page 0, as the number alone would look
    // unchanged. The zoom is left as it was.
    shown_page_ = -1;
    page_ = 0;
    update_view();
}

// Out-of-range requests are expected: with 12 pages, next_page on the last asks for 12 and gets
// 11, and previous_page on the first asks for -1 and gets 0. An empty spool gives 0.
void preview_window::show_page(int page) {
    page_ = std::clamp(page, 0, std::max(0, pages_.page_count() - 1));
    update_view();
}

// A negative factor becomes 0, the width fit. A factor the box does not list, such as 0.9, still
// applies, and the box's selection stays where it was.
void preview_window::set_zoom(double factor) {
    zoom_ = std::max(0.0, factor);
    const int index = zoom_box_->findData(zoom_);
    if (index >= 0) zoom_box_->setCurrentIndex(index);
    update_view();
}

// Passing this window as the parent also lets its title become the proposed document name.
bool preview_window::print() { return print_with_dialog(pages_, this); }

bool preview_window::write_pdf(const QString& path) const {
    // The progress dialog needs a non-const parent, while the export leaves the preview's own
    // state alone.
    print_progress progress(const_cast<preview_window*>(this));
    // The qualifier is needed because the member of the same name hides the free function.
    return report::write_pdf(pages_, path, progress.function()) == pdf_result::written;
}

void preview_window::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: next_page(); break;
    case Qt::Key_PageUp: previous_page(); break;
    case Qt::Key_Home: first_page(); break;
    case Qt::Key_End: last_page(); break;
    // Other keys go to the base class, which decides whether they are accepted, so this path skips
    // the accept below.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void preview_window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width fit depends on the window's size; a fixed zoom keeps its scale.
    if (zoom_ == 0) update_view();
}

void preview_window::update_view() {
    // Zooming and resizing come through here too, and reuse the loaded page instead of reading the
    // spool again.
    if (shown_page_ != page_) {
        shown_ = pages_.page_document(page_);
        shown_page_ = page_;
    }
    const double screen_scale = logicalDpiX() / static_cast<double>(twips_per_inch);
    double scale = zoom_ * screen_scale;
    // The width fit replaces the scale computed above: a viewport of 818 pixels leaves 816, and a
    // page of 12240 twips then gets 1/15 pixel per twip. The floor of 0.05 keeps the scale
    // positive in a very narrow window.
    if (zoom_ == 0 && shown_.page_twips.width() > 0) {
        const int room = scroll_->viewport()->width() - 2;
        scale = std::max(0.05, room / static_cast<double>(shown_.page_twips.width()));
    }
    // shown_ holds a single page, so its index is 0 whatever page_ says.
    view_->set_page(0, scale);
    const int count = pages_.page_count();
    // page_ counts from 0 and the label from 1: page_ 2 of 12 reads "3 / 12", and an empty spool
    // reads "0 / 0".
    page_label_->setText(QStringLiteral("%1 / %2").arg(count == 0 ? 0 : page_ + 1).arg(count));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
}

}  // namespace report
