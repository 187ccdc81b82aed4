/*
 * Defines the printed reports of the partner card, in a legal and a natural variant, and hooks
 * them into the print system. register_person_reports() ties each layout name to a function that
 * builds the layout and to one that prints it, so it has to run before the names can be used. A
 * print asks for the comment first, then takes the codes shown in the card's grid, reads their
 * rows over a connection of its own and opens a preview. Layouts and rows are built separately and
 * meet only through the field names.
 */
#include "partners/person/person_reports.h"

#include "main_window/print/print_dispatch.h"
#include "partners/finder/finder_panel.h"
#include "partners/person/person_card.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/free_memory.h"
#include "platform/db/row_set.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "production/reporting/list_layout.h"
#include "startup/error_report.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <array>

namespace partners {

namespace {

// The numbered lists in order, each with the groups it prints (E, P, C, T).
constexpr std::array<column_groups, 16> list_groups{{
    {false, false, false, false}, {true, true, true, true},   {true, false, false, false}, {false, true, false, false},
    {false, false, true, false},  {false, false, false, true}, {true, true, false, false},  {true, false, true, false},
    {false, true, true, false},   {true, false, false, true},  {false, true, false, true},  {false, false, true, true},
    {true, true, true, false},    {true, true, false, true},   {false, true, true, true},   {true, false, true, true},
}};

// Each list's print width and detail height, legal then natural.
struct list_size {
    int width, height;
};
// Entry i belongs to list i + 1, as in list_groups, so these tables must stay in step. The width
// is a lower bound: framed_list() widens the page when its columns need more.
constexpr std::array<list_size, 16> legal_sizes{{{7500, 350},  {22290, 500}, {8745, 500},  {13050, 350},
                                                 {8985, 350},  {15825, 350}, {14730, 500}, {11745, 500},
                                                 {14550, 500}, {14745, 500}, {16350, 350}, {14865, 350},
                                                 {16245, 500}, {19425, 500}, {19425, 350}, {17865, 500}}};
constexpr std::array<list_size, 16> natural_sizes{{{7470, 350},  {22380, 345}, {10350, 345}, {14400, 350},
                                                   {10350, 345}, {16380, 345}, {16350, 350}, {13350, 345},
                                                   {16320, 315}, {15090, 350}, {16350, 345}, {14865, 345},
                                                   {17865, 345}, {19425, 345}, {19425, 345}, {17955, 345}}};

// A printed column: field, heading, width (0: shares what the row leaves),
// alignment.
struct printed {
    QString field, caption;
    int width = 1500;
    char align = 'r';  // r right, l left, c centred
};

const QString e_mail_misspelt = QStringLiteral("e_mial");

// Gives the columns a list starts with. The number changes only the heading of the legal name,
// which some lists print with a trailing blank. Width 0 marks a column that shares the spare
// width: name and family for natural persons, family alone for legal ones.
std::vector<printed> base_columns(const person_report_kind& kind, int number, bool centred_codes = false) {
    const char code_align = centred_codes ? 'c' : 'l';
    std::vector<printed> base{{QStringLiteral("serial"), QStringLiteral("سريال"), 945, code_align},
                              {QStringLiteral("laghab"), QStringLiteral("عنوان"), 824, centred_codes ? 'c' : 'r'}};
    if (kind.natural) {
        base.push_back({QStringLiteral("name"), QStringLiteral("نام"), 0});
        base.push_back({QStringLiteral("family"), QStringLiteral("نام خانوادگي"), 0});
    } else {
        static const QList<int> blank_heading{1, 2, 4, 5, 7, 10, 11, 12, 14, 16};
        base.push_back({QStringLiteral("family"), blank_heading.contains(number) ? QStringLiteral("نام ")
                                                                                 : QStringLiteral("نام"),
                        0});
    }
    return base;
}

// The groups are added in the fixed order T, C, P, E, and framed_list() places columns from right
// to left, so T stands nearest the names. List 9, which has P and C, gets city, ostan, post_code
// and address in that order.
std::vector<printed> group_columns(const person_report_kind& kind, int number) {
    const column_groups g = groups_of_list(number);
    std::vector<printed> out;
    if (g.t) {
        const printed tabag{QStringLiteral("tabag"), QStringLiteral("طبقه")};
        const printed artabat{QStringLiteral("artabat"), QStringLiteral("ارتباط")};
        if (kind.natural) {
            const printed shoghol{QStringLiteral("shoghol"), QStringLiteral("شغل")};
            // List 6 puts shoghol before tabag; the other natural lists with this group put tabag
            // first.
            if (number == 6)
                out.insert(out.end(), {shoghol, tabag, artabat});
            else
                out.insert(out.end(), {tabag, shoghol, artabat});
        } else {
            out.insert(out.end(), {tabag,
                                   {QStringLiteral("faliat"), QStringLiteral("فعاليت")},
                                   {QStringLiteral("bakhsh"), QStringLiteral("بخش")},
                                   artabat});
        }
    }
    if (g.c)
        out.insert(out.end(), {{QStringLiteral("city"), QStringLiteral("شهر")}, {QStringLiteral("ostan"), QStringLiteral("استان")}});
    if (g.p)
        out.insert(out.end(), {{QStringLiteral("post_code"), QStringLiteral("كد پستي"), 1500, 'l'},
                               {QStringLiteral("address"), QStringLiteral("آدرس"), 3000}});
    if (g.e) {
        static const QList<int> misspelt{2, 13, 14, 16};
        out.insert(out.end(),
                   {{QStringLiteral("e_mail"), misspelt.contains(number) ? e_mail_misspelt : QStringLiteral("e_mail"),
                     1500, 'l'},
                    {QStringLiteral("internet"), QStringLiteral("اينترنت"), 1500, 'l'}});
    }
    return out;
}

// A list of the frame: the row number then `columns` from right to left,
// the name columns sharing what the print width leaves (at least 1500 each).
report::layout framed_list(const person_report_kind& kind, const QString& name, int width, int height,
                           std::vector<printed> columns) {
    // Legal list 3 as an example: its fixed widths are 436 for the row number, 945, 824 and twice
    // 1500, together 5205. Of the 8745 wide page the two edges take 300, so the one sharing column
    // gets 3240.
    constexpr int edge = 150, radif_width = 436, least_share = 1500;
    int fixed = radif_width, shares = 0;
    for (const printed& c : columns) {
        fixed += c.width;
        shares += c.width == 0 ? 1 : 0;
    }
    // The test for no shares avoids a division by zero when every column has a width of its own.
    const int share = shares == 0 ? 0 : std::max(least_share, (width - 2 * edge - fixed) / shares);
    // When least_share had to be used, the columns may need more than the given width. The page
    // then grows, so that the leftmost column does not run over the edge.
    width = std::max(width, fixed + share * shares + 2 * edge);

    production_reports::list_print m = production_reports::portrait_list(name, width);
    m.with_dates = false;
    m.header_height = 2715;
    m.detail_height = height;
    m.footer_height = 315;
    m.daftar_x = 600;
    m.date_time_x = 150;
    m.page_y = 15;
    m.title_text = kind.title;
    // x starts at the row number's column and moves left by each column's width. In legal list 3
    // it goes from 8159 to 7214, 6390, 3150, 1650 and ends at 150, exactly the left edge.
    int x = width - edge - radif_width;
    m.radif_x = x;
    for (const printed& c : columns) {
        const int w = c.width == 0 ? share : c.width;
        x -= w;
        production_reports::list_column col = production_reports::column(c.field, c.caption, x, w);
        // A column marked r sets neither flag.
        col.left = c.align == 'l';
        col.centred = c.align == 'c';
        m.columns.push_back(col);
    }
    report::layout l = production_reports::list_print_layout(m);
    // The comment line, about two lines under the title.
    report::control comment = report::make_control(report::control_kind::label, QStringLiteral("Text1"), 2500, 1755,
                                                   std::max(1000, width - 5000), 630);
    // The comment keeps 2500 free on both sides of the page but is at least 1000 wide.
    // print_person_layout() fills it by its name, Text1, so the name must be the same in both
    // places. Wrapping lets a longer comment use the second line.
    comment.wrap = true;
    comment.valign = report::vertical_alignment::top;
    l.page_header.controls.push_back(comment);
    return l;
}

// The pointers lead to function-local statics, which live until the program ends, so the callbacks
// registered below may keep them.
const std::array<const person_report_kind*, 2>& kinds() {
    static const std::array<const person_report_kind*, 2> k{&legal_reports(), &natural_reports()};
    return k;
}

// Builds and previews one layout for the card it prints.
void print_person_layout(const person_report_kind& kind, const QString& layout_name, QWidget& window) {
    // Any other kind of window has no partner grid or comment to print from, so the call ends
    // without a report.
    auto* card = dynamic_cast<person_card*>(&window);
    if (!card)
        return;
    db::connection& conn = db::shared();
    tools::framed_report r = tools::open_framed_report(conn, layout_name, layout_name);
    r.frame.keep_layout_title();
    // The text comes from the panel's comment box, where the prelude has put the user's answer, so
    // the prelude must be over by now.
    r.frame.set_filter(QStringLiteral("Text1"), card->SSPanel5->comment->text());
    // Every partner of a large company is read for the rows shown: beside
    // the window, behind the print's bar, so that the window answers and a
    // cancel ends the print before anything is laid out.
    const int company = startup::login_state().active_company;
    // The grid is read before the work begins, so the work itself handles plain values and its own
    // connection and touches no widget.
    const QStringList codes = shown_codes(*card);
    report::row_table rows;
    {
        // The block ends the progress display before the preview opens.
        report::print_progress progress(card);
        if (!ui::run_on_own_connection(
                conn, [&](db::connection& own) { rows = person_report_rows(own, company, codes); }, *progress.dialog()))
            return;
    }
    // The caption is set only when show_report() returns a window.
    if (report::preview_window* preview = tools::show_report(r, rows, {}, card))
        preview->setWindowTitle(kind.preview_caption);
    db::free_beside(std::move(rows));
}

}  // namespace

column_groups groups_of_list(int number) {
    // Lists are numbered from 1 and the table from 0. A number outside 1 to 16 gets a default
    // column_groups instead of reading past the table.
    if (number < 1 || number > static_cast<int>(list_groups.size()))
        return {};
    return list_groups[number - 1];
}

// The inverse of groups_of_list(): P and C together give 9. The table holds each of the 16
// combinations of four flags once, so the 1 at the end is reached only if an entry is changed or
// taken out.
int list_number(column_groups groups) {
    for (std::size_t i = 0; i < list_groups.size(); ++i)
        if (list_groups[i] == groups)
            return static_cast<int>(i) + 1;
    return 1;
}

// Built at the first call and shared from then on. Callers keep its address, so it must stay a
// static object and not become a returned copy.
const person_report_kind& legal_reports() {
    static const person_report_kind k{QStringLiteral("file_unreal"),
                                      QStringLiteral("FILE_unreal"),
                                      QStringLiteral("ليست اشخاص حقوقي"),
                                      QStringLiteral("فرم چاپي ليست اشخاص حقوقي"),
                                      QStringLiteral("file_unreal_comment"),
                                      QStringLiteral("فرم توضيحات گزارش اشخاص حقوقي"),
                                      false};
    return k;
}

const person_report_kind& natural_reports() {
    static const person_report_kind k{QStringLiteral("file_real"),
                                      QStringLiteral("FILE_real"),
                                      QStringLiteral("ليست اشخاص حقيقي"),
                                      QStringLiteral("فرم چاپي ليست اشخاص حقيقي"),
                                      QStringLiteral("file_real_comment"),
                                      QStringLiteral("فرم توضيحات گزارش اشخاص حقيقي"),
                                      true};
    return k;
}

// The number is written without padding, so list 3 gives the stem, then 3, then _REP. The
// registration and the layout itself both take their name from here, which keeps them the same.
QString list_layout_name(const person_report_kind& kind, int number) {
    return kind.stem + QString::number(number) + QStringLiteral("_REP");
}
QString phone_layout_name(const person_report_kind& kind) { return kind.stem + QStringLiteral("_tel_REP"); }
QString notes_layout_name(const person_report_kind& kind) { return kind.stem + QStringLiteral("_desc_REP"); }
QString label_layout_name(const person_report_kind& kind) { return kind.stem + QStringLiteral("_label_REP"); }

report::layout person_list_layout(const person_report_kind& kind, int number) {
    // The clamp keeps the size lookup inside the table for any number. The columns and the name
    // still follow the number as given.
    const list_size size = (kind.natural ? natural_sizes : legal_sizes)[std::clamp(number, 1, 16) - 1];
    std::vector<printed> columns = base_columns(kind, number);
    for (printed& c : group_columns(kind, number))
        columns.push_back(std::move(c));
    return framed_list(kind, list_layout_name(kind, number), size.width, size.height, std::move(columns));
}

report::layout person_phone_layout(const person_report_kind& kind) {
    std::vector<printed> columns = base_columns(kind, 1, true);
    if (kind.natural)
        columns.front().align = 'c';
    const printed mobile{QStringLiteral("mobile"), QStringLiteral("موبايل مستقيم")};
    // Neither fax nor tel is read as a column of file_person: person_report_rows() joins fax from
    // three fax numbers and tel from the partner's phone rows, and adds both at the end of each
    // row.
    const printed fax{QStringLiteral("fax"), QStringLiteral("فاكس مستقيم")};
    // The column added first stands further right, so the natural list shows fax to the right of
    // mobile and the legal list the other way round.
    if (kind.natural)
        columns.insert(columns.end(), {fax, mobile});
    else
        columns.insert(columns.end(), {mobile, fax});
    columns.push_back({QStringLiteral("tel"), QStringLiteral("تلفن"), 5850});
    // The legal list heads its name "نام" without the trailing blank.
    for (printed& c : columns)
        c.caption = c.caption.trimmed();
    return framed_list(kind, phone_layout_name(kind), kind.natural ? 16320 : 14550, 500, std::move(columns));
}

report::layout person_notes_layout(const person_report_kind& kind) {
    // Both kinds use the legal base columns here, so the natural list too has laghab and family
    // but no name column. Number 3 only selects the heading without a trailing blank.
    std::vector<printed> columns = base_columns(legal_reports(), 3, true);
    columns.push_back({QStringLiteral("attach"), QStringLiteral("توضيحات"), 8880});
    report::layout l = framed_list(kind, notes_layout_name(kind), 14730, kind.natural ? 555 : 600, std::move(columns));
    // Notes can be longer than one line, so the field has to wrap. The pointer is tested because
    // find() is asked by name and may have nothing to return.
    if (report::control* notes = l.detail.find(QStringLiteral("attach")))
        notes->wrap = true;
    return l;
}

// Builds one address label per partner. Page header and footer have no height, so labels follow
// each other directly, one every 1125. The frame ends at 5535 across and 1095 down, just inside
// the label.
report::layout person_label_layout(const person_report_kind& kind) {
    using report::control_kind;
    report::layout l;
    l.name = label_layout_name(kind);
    l.font_family = QStringLiteral("Noto Sans Arabic");
    l.font_size = 9;
    l.width = 5625;
    l.page_header.height = 0;
    l.page_footer.height = 0;
    l.detail.height = 1125;
    auto& d = l.detail.controls;
    report::control frame = report::make_control(control_kind::box, QStringLiteral("Shape1"), 60, 75, 5475, 1020);
    frame.border = report::border_all;
    d.push_back(frame);
    // Captions start at 4560, to the right of the fields, which end at 4501 at most. The control
    // names are plain Latin, but the texts are Persian literals and must be read as UTF-8.
    const auto caption = [](const char* name, int top, const char* text) {
        report::control c = report::make_control(control_kind::label, QString::fromLatin1(name), 4560, top, 867, 345,
                                                 QString::fromUtf8(text));
        c.font.size = 12;
        c.align = report::horizontal_alignment::left;
        return c;
    };
    const auto field = [](const char* name, const QString& data, int left, int top, int width, bool centred) {
        report::control c = report::make_control(control_kind::field, QString::fromLatin1(name), left, top, width, 345);
        c.data_field = data;
        c.font.size = 8.5;
        c.align = centred ? report::horizontal_alignment::center : report::horizontal_alignment::right;
        c.border = report::border_all;
        return c;
    };
    d.push_back(caption("Label1", 200, "گيرنده"));
    // The narrow box beside the family holds the first name of a natural person and the laghab of
    // a legal one.
    d.push_back(field("Field329", kind.natural ? QStringLiteral("name") : QStringLiteral("laghab"), 3677, 200, 824, true));
    d.push_back(field("Field261", QStringLiteral("family"), 150, 200, 3510, true));
    d.push_back(caption("Label2", 625, "آدرس"));
    d.push_back(field("Field330", QStringLiteral("address"), 150, 625, 4345, false));
    return l;
}

// Works in two passes: the phones first, gathered into one text per code, then the partners, each
// of which picks up its finished phone text. Fax and tel are added behind the selected columns, so
// the heading list at the end must name them in that same order.
report::row_table person_report_rows(db::connection& conn, int company, const QStringList& codes) {
    static const QStringList columns{
        QStringLiteral("serial"),  QStringLiteral("laghab"),    QStringLiteral("name"),    QStringLiteral("family"),
        QStringLiteral("tabag"),   QStringLiteral("faliat"),    QStringLiteral("bakhsh"),  QStringLiteral("artabat"),
        QStringLiteral("shoghol"), QStringLiteral("city"),      QStringLiteral("ostan"),   QStringLiteral("post_code"),
        QStringLiteral("address"), QStringLiteral("e_mail"),    QStringLiteral("internet"), QStringLiteral("attach"),
        QStringLiteral("mobile"),  QStringLiteral("fax1"),      QStringLiteral("fax2"),    QStringLiteral("fax3")};
    // Only the persons shown are kept, each read row handed on as it comes:
    // a large company's partners are never all held at once.
    QSet<QString> wanted;
    // Codes are trimmed here and again on each row read, since the stored serial may carry blanks
    // that would make the lookup miss.
    for (const QString& code : codes)
        wanted.insert(code.trimmed());
    QHash<QString, QString> phones;
    QString scratch;
    // The radif in the ORDER BY sets the order in which a partner's phones are joined.
    conn.each_row_in_place(
        QStringLiteral("SELECT serial, mahal, tel FROM file_person_tel WHERE company = ? ORDER BY serial, radif"),
        {company}, [&](const db::row_view& r) {
            // scratch is used again by each text() call, so every text is copied or appended
            // before the next one is asked for.
            const QString code = r.text(0, scratch).trimmed().toString();
            if (!wanted.contains(code))
                return;
            QString& line = phones[code];
            line += r.text(1, scratch);
            line += QLatin1Char('=');
            line += r.text(2, scratch);
        });
    QHash<QString, QVariantList> persons;
    // The joined fax text below takes this position and the next two, so fax1, fax2 and fax3 must
    // stay side by side in columns.
    const int fax1 = static_cast<int>(columns.indexOf(QStringLiteral("fax1")));
    conn.each_row_in_place(
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM file_person WHERE company = ?"),
        {company}, [&](const db::row_view& r) {
            const QString code = r.text(0, scratch).trimmed().toString();
            if (!wanted.contains(code))
                return;
            QVariantList row;
            // Room for the two made-up columns as well, fax and tel.
            row.reserve(columns.size() + 2);
            for (int c = 0; c < columns.size(); ++c) {
                QString text = r.text(c, scratch).toString();
                row << (text.isNull() ? QString(QLatin1String("")) : text);  // a NULL prints as an empty text
            }
            // Numbers 11, 22 and 33 give "11 - 22 , 33". The separators stay when a number is
            // empty.
            row << row[fax1].toString() + QStringLiteral(" - ") + row[fax1 + 1].toString() + QStringLiteral(" , ") +
                       row[fax1 + 2].toString();
            row << phones.value(code);
            persons.insert(code, row);
        });
    report::row_table out(columns + QStringList{QStringLiteral("fax"), QStringLiteral("tel")}, {});
    // Going through codes rather than the hash gives the rows the order of the grid; a hash has
    // none of its own. A code without a stored partner is passed over, and one given twice prints
    // twice.
    for (const QString& code : codes) {
        const auto it = persons.constFind(code.trimmed());
        if (it != persons.constEnd())
            out.add_row(*it);
    }
    return out;
}

// Rows hidden in the grid are left out and the others keep their order on screen, so the print
// shows what the user sees.
QStringList shown_codes(const person_card& card) {
    const ui::item_grid& grid = *card.SSDBGrid3;
    QStringList codes;
    const int column = grid.column_of(QStringLiteral("serial"));
    for (int r = 0; r < grid.data_row_count(); ++r)
        if (!grid.isRowHidden(r))
            codes << grid.cell(r, column).trimmed();
    return codes;
}

// The comment is kept twice: in the editor, where it can be changed, and in former_, so that
// leaving without accepting can give it back.
report_comment_dialog::report_comment_dialog(const person_report_kind& kind, const QString& comment, QWidget* parent)
    : QDialog(parent), former_(comment) {
    setObjectName(kind.comment_form);
    setWindowTitle(kind.comment_caption);
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlainText(comment);
    v->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    buttons->addStretch();
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(anseraf, &QPushButton::clicked, this, &QDialog::reject);
    // 6735 x 2280 twips at 15 twips a pixel, centred on the screen.
    resize(449, 152);
    // The size must be set before this, because rect().center() depends on it. Without a primary
    // screen the dialog keeps its default place.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Text1->setFocus();
}

// Cancelling, Escape and closing the window all leave the result at Rejected, so edits are dropped
// and the former comment is returned.
QString report_comment_dialog::comment() const {
    return result() == QDialog::Accepted ? Text1->toPlainText() : former_;
}

// For each kind it registers 19 layouts, the 16 lists and the phone, notes and label layouts, and
// then one prelude for the window they are printed from.
void register_person_reports() {
    for (const person_report_kind* kind : kinds()) {
        // Makes two entries under one name: how the layout is built, and what happens when it is
        // printed. The lambdas copy kind and name, because they run long after this loop has
        // ended.
        const auto add = [kind](const QString& name, std::function<report::layout()> build) {
            report::register_built_in_layout(name, std::move(build));
            main_window::print::register_layout_builder(name, [kind, name](QWidget& w) {
                // Database errors are caught and reported inside the callback, so they do not pass
                // out into the print code that called it.
                try {
                    print_person_layout(*kind, name, w);
                } catch (const db::db_exception& e) {
                    startup::report_error(e);
                }
            });
        };
        // n is captured by value, so each builder keeps its own list number; by reference it would
        // outlive the loop variable.
        for (int n = 1; n <= 16; ++n)
            add(list_layout_name(*kind, n), [kind, n] { return person_list_layout(*kind, n); });
        add(phone_layout_name(*kind), [kind] { return person_phone_layout(*kind); });
        add(notes_layout_name(*kind), [kind] { return person_notes_layout(*kind); });
        add(label_layout_name(*kind), [kind] { return person_label_layout(*kind); });
        // The comment is asked once for all the layouts of a press; closing
        // the dialog either way goes on with the print.
        main_window::print::register_print_prelude(kind->window, [kind](QWidget& w) {
            auto* card = dynamic_cast<person_card*>(&w);
            if (!card)
                return;
            // The comment box of the panel carries the text between the steps: the dialog starts
            // from it, and print_person_layout() reads it afterwards.
            QLineEdit* comment = card->SSPanel5->comment;
            report_comment_dialog dialog(*kind, comment->text(), card);
            dialog.exec();
            // Written back without testing how the dialog ended, since comment() already returns
            // the former text when it was not accepted.
            comment->setText(dialog.comment());
        });
    }
}

}  // namespace partners
