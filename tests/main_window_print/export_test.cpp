#include "main_window/commands.h"
#include "main_window/lookup_lists.h"
#include "main_window/print/contact_files.h"
#include "main_window/print/export_box.h"
#include "main_window/print/grid_export.h"
#include "main_window/print/main_window_print.h"
#include "main_window/print/page_export.h"
#include "platform/db/decimal.h"
#include "platform/db/xml_rowset.h"
#include "platform/report/preview_window.h"
#include "platform/text/code_page.h"
#include "platform/ui/grid/item_grid.h"
#include "users/activity_log.h"
#include "users/carbar_control.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/file_dialogs.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "tools/tools_fixture.h"
#include "one_field_report.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <QFileInfo>
#include <QUrl>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <map>

using namespace main_window::print;

namespace {

// A report of `rows` rows, one text per row, three rows a page.
report::rendered_document report_of(const QString& name, const QStringList& rows) {
    return one_field_report(name, rows, 4000, 5000);
}

// The text of a file of a zip archive, through unzip.
QString zipped(const QString& archive, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cells of the first sheet of an .xlsx by their reference ("A1").
std::map<QString, QString> sheet_cells(const QString& path) {
    QStringList shared;
    QXmlStreamReader strings(zipped(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    std::map<QString, QString> cells;
    QXmlStreamReader sheet(zipped(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// The kind of each cell of the first sheet: "s" a shared text, "n" a number
// (the reader's default when the cell names none).
std::map<QString, QString> sheet_cell_kinds(const QString& path) {
    std::map<QString, QString> kinds;
    QXmlStreamReader sheet(zipped(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            const QString t = sheet.attributes().value(QStringLiteral("t")).toString();
            kinds[sheet.attributes().value(QStringLiteral("r")).toString()] = t.isEmpty() ? QStringLiteral("n") : t;
        }
    }
    return kinds;
}

// The PDF's text in its letters' base forms (pdftotext gives shaped letters
// as presentation forms), without direction marks.
QString pdf_text(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

int pdf_pages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class export_test : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        register_main_window_print();
        schema::catalogue cat;
        startup::declare_login_tables(cat);
        main_window::declare_main_window_tables(cat);
        declare_export_tables(cat);
        schema::ensure_schema(conn(), cat);
        auto& s = startup::login_state_mut();
        s.export_place_folder = QDir(folder()).filePath("export");
        s.user_computer_name = QStringLiteral("ws7");
        s.active_user_name = QStringLiteral("مريم");
        QDir().mkpath(s.export_place_folder);
        chosen = QDir(folder()).filePath("chosen");
        QDir().mkpath(chosen);
        old_folder_hook_ = startup::set_folder_dialog_hook([this](QWidget*, const QString&, const QString&) {
            return chosen_answer;
        });
        chosen_answer = chosen;
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form)) {
                questions << q->label->text();
                (yes ? q->m_ok : q->m_cancel)->click();
            } else if (auto* w = dynamic_cast<startup::wait*>(form)) {
                notes << w->label->text().mid(1);
            } else if (auto* box = dynamic_cast<startup::msg_box*>(form)) {
                boxes << box->label->text();
            }
        };
        set_name_number_source([] { return 7; });
    }
    void TearDown() override {
        set_name_number_source(nullptr);
        startup::set_folder_dialog_hook(old_folder_hook_);
        tools_test::TearDown();
    }
    QWidget* open(QWidget* w, const QString& name, const QString& caption = {}) {
        w->setObjectName(name);
        w->setWindowTitle(caption);
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->show();
        area->setActiveSubWindow(sub);
        return w;
    }
    report::preview_window* open_preview(const QStringList& rows, const QString& name = "tolid_book_rep") {
        auto* p = new report::preview_window(report_of(name, rows));
        open(p, name, QStringLiteral("دفتر توليد"));
        return p;
    }
    ui::item_grid* open_grid(const QString& window_name, const std::vector<QStringList>& rows) {
        auto* w = open(new QWidget, window_name);
        auto* grid = new ui::item_grid(w);
        grid->setObjectName(QStringLiteral("SSDBGrid1"));
        grid->set_columns({{QStringLiteral("person_name"), QStringLiteral("نام طرف حساب")},
                           {QStringLiteral("amount"), QStringLiteral("مبلغ")},
                           {QStringLiteral("serial"), QStringLiteral("شماره"), 900, 0, false, {}, true},
                           {QStringLiteral("note"), QStringLiteral("شرح")}});
        for (const QStringList& r : rows)
            grid->append_row(r);
        grid->show();
        grid->setFocus();
        return grid;
    }
    QString exported(const QString& name) const { return QDir(startup::login_state().export_place_folder).filePath(name); }
    QString in_chosen(const QString& name) const { return QDir(chosen).filePath(name); }
    QString mixed_figures_book();
    void person(const QString& serial, const QString& family, const QString& name, const QString& laghab,
                const QString& mobile, const QString& fax1, const QString& mail, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, name, family, laghab, mobile, fax1, fax2, "
                                   "e_mail) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?)"),
                    {company, serial, name, family, laghab, mobile, fax1, mail});
    }

    QString chosen, chosen_answer;
    bool yes = true;
    QStringList questions, boxes, notes;  // questions, message boxes, short notices

private:
    startup::folder_dialog_hook old_folder_hook_;
};

const QStringList persian_rows = {QStringLiteral("پيچ سر تخت"), QStringLiteral("مهره ويژه"), QStringLiteral("واشر"),
                                  QStringLiteral("فنر"), QStringLiteral("ميخ پرچ"), QStringLiteral("بست")};

TEST_F(export_test, a_preview_goes_out_as_pdf_html_text_and_tiff_with_its_texts_and_pages) {
    report::preview_window* preview = open_preview(persian_rows);
    const int pages = preview->document().page_count();
    ASSERT_GT(pages, 1);

    main_window::run_toolbar_command("report_export", "PDF");
    const QString pdf = in_chosen("tolid_book_rep.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(exported("tolid_book_rep.pdf")));  // moved, not copied
    EXPECT_EQ(pdf_pages(pdf), pages);
    const QString text = pdf_text(pdf);
    for (const QString& row : persian_rows)
        EXPECT_TRUE(text.contains(row)) << row.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), pages);
    EXPECT_TRUE(notes.contains(QStringLiteral(" فايل ") + chosen + "/tolid_book_rep.pdf" + QStringLiteral(" ايجاد گرديد ")));

    main_window::run_toolbar_command("report_export", "HTML");
    QFile html(in_chosen("tolid_book_rep.htm"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_EQ(page.count(QStringLiteral("class=\"page\"")), pages);
    for (const QString& row : persian_rows)
        EXPECT_TRUE(page.contains(row.toHtmlEscaped())) << row.toStdString();

    main_window::run_toolbar_command("report_export", "Text");
    QFile txt(in_chosen("tolid_book_rep.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString plain = QString::fromUtf8(txt.readAll());
    EXPECT_EQ(plain.count(QLatin1Char('\f')), pages - 1);
    for (const QString& row : persian_rows)
        EXPECT_TRUE(plain.contains(row));

    // A file that cannot be replaced never passes for the export.
    notes.clear();
    txt.close();
    QFile::remove(in_chosen("tolid_book_rep.txt"));
    QDir().mkpath(in_chosen("tolid_book_rep.txt"));
    main_window::run_toolbar_command("report_export", "Text");
    EXPECT_EQ(notes, QStringList{QStringLiteral(" مشکلي وجود دارد ")});

    main_window::run_toolbar_command("report_export", "TIFF");
    EXPECT_TRUE(notes.contains(QStringLiteral(" فايل هاي tiff ايجاد گرديدند ")));
    for (int p = 1; p <= pages; ++p) {
        const QString name = QStringLiteral("tolid_book_rep_%1.Tiff").arg(p);
        QImageReader reader(in_chosen(name));
        EXPECT_TRUE(reader.canRead()) << name.toStdString();
        EXPECT_TRUE(QFile::exists(exported(name)));  // the pages stay in the export folder too
    }
    EXPECT_FALSE(QFile::exists(in_chosen(QStringLiteral("tolid_book_rep_%1.Tiff").arg(pages + 1))));
}

TEST_F(export_test, the_entry_steps_stop_without_a_folder_a_yes_or_a_fitting_window) {
    open_preview(persian_rows);
    yes = false;
    main_window::run_toolbar_command("report_export", "PDF");
    EXPECT_EQ(questions, QStringList{QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ")});
    yes = true;
    chosen_answer.clear();
    main_window::run_toolbar_command("report_export", "PDF");
    EXPECT_EQ(boxes, QStringList{QStringLiteral(" محل فايل مشخص نشده است ")});
    chosen_answer = chosen;
    main_window::run_toolbar_command("report_export", "Excel");  // a preview has no grid
    main_window::run_toolbar_command("report_export", "Pdf");    // letter case counts
    EXPECT_TRUE(QDir(chosen).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(startup::login_state().export_place_folder).entryList(QDir::Files).isEmpty());

    startup::login_state_mut().export_place_folder = QStringLiteral("  ");
    questions.clear();
    main_window::run_toolbar_command("report_export", "Send To Auto");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(notes.contains(
        QStringLiteral(" محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد ")));
}

TEST_F(export_test, an_exported_grid_s_workbook_holds_the_grid_s_cells_persian_text_included) {
    ui::item_grid* grid = open_grid("tolid_list", {{QStringLiteral("شركت \"نو\" آريا"), "1,250,000", "17", "ي و ك عربي"},
                                                   {QStringLiteral("كارگاه یک"), "12.50", "18", ""},
                                                   {QStringLiteral("سه"), "12345678901234567890", "19", "0012"}});
    grid->setColumnHidden(2, false);
    grid->setColumnHidden(3, true);  // the note is hidden: no gap in the sheet
    main_window::run_toolbar_command("report_export", "Excel");
    const QString book = in_chosen("tolid_list7.xlsx");
    ASSERT_TRUE(QFile::exists(book));
    EXPECT_FALSE(QFile::exists(exported("tolid_list7.xlsx")));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].startsWith(QStringLiteral(" فايل ") + chosen + "/tolid_list7.xlsx" + QStringLiteral(" ايجاد گرديد ")));
    const auto cells = sheet_cells(book);
    // The sheet is right to left as the grid: its A the grid's first column.
    // A figure of 20 digits makes its whole column text, each as shown.
    const std::map<QString, QString> expected = {
        {"C1", QStringLiteral("شماره")}, {"B1", QStringLiteral("مبلغ")}, {"A1", QStringLiteral("نام طرف حساب")},
        {"C2", "17"}, {"B2", "1,250,000"}, {"A2", QStringLiteral("شركت \"نو\" آريا")},
        {"C3", "18"}, {"B3", "12.50"}, {"A3", QStringLiteral("كارگاه یک")},
        {"C4", "19"}, {"B4", "12345678901234567890"}, {"A4", QStringLiteral("سه")}};
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE(zipped(book, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("rightToLeft=\"1\"")));
    EXPECT_TRUE(zipped(book, QStringLiteral("xl/comments1.xml")).contains(wide_column_note));

    // A second export never replaces the first workbook.
    int next = 7;
    static int* shared_next = nullptr;
    shared_next = &next;
    set_name_number_source([] { return (*shared_next)++; });
    main_window::run_toolbar_command("report_export", "Excel");
    EXPECT_TRUE(QFile::exists(in_chosen("tolid_list8.xlsx")));
    EXPECT_EQ(sheet_cells(book), expected);
}

TEST_F(export_test, the_xml_rowset_holds_every_field_and_a_file_left_behind_stops_it) {
    open_grid("tolid_list", {{QStringLiteral("شركت آريا"), "1,250", "17", QStringLiteral("<شرح> & 'نقل'")},
                             {QStringLiteral("دو"), "", "18", ""}});
    main_window::run_toolbar_command("report_export", "XML");
    const db::xml_rowset back = db::read_xml_rowset_file(in_chosen("tolid_list.xml"));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.value(0, "person_name").toString(), QStringLiteral("شركت آريا"));
    EXPECT_EQ(back.value(0, "note").toString(), QStringLiteral("<شرح> & 'نقل'"));
    EXPECT_EQ(back.value(1, "serial").toString(), QStringLiteral("18"));
    EXPECT_FALSE(QFile::exists(exported("tolid_list.xml")));
    EXPECT_TRUE(notes.contains(QStringLiteral(" فايل ") + chosen + "/tolid_list.XML " + QStringLiteral(" ايجاد گرديد ")));

    QFile left(exported("tolid_list.xml"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("old");
    left.close();
    QFile::remove(in_chosen("tolid_list.xml"));
    main_window::run_toolbar_command("report_export", "XML");
    EXPECT_FALSE(QFile::exists(in_chosen("tolid_list.xml")));
    EXPECT_TRUE(notes.contains(QStringLiteral(" خطا : فايل ") + exported("tolid_list") + QStringLiteral(".XML  وجود دارد ")));
}

// A long grid's export shows a bar whose cancel is heard midway, from the
// event loop as a user's click comes: a cancelled export leaves no file,
// whole or half, and no notice; one let run holds every row.
TEST_F(export_test, a_grid_export_cancelled_midway_leaves_no_file_and_a_finished_one_is_whole) {
    constexpr int rows = 40000;
    std::vector<QStringList> many;
    many.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        many.push_back({QStringLiteral("طرف %1").arg(r), QStringLiteral("1,250"), QString::number(r), QStringLiteral("شرح")});
    ui::item_grid* grid = open_grid("tolid_list", many);
    QWidget* window = grid->parentWidget();
    const auto no_files = [&] {
        const auto all = QDir::Files | QDir::Hidden;
        return QDir(chosen).entryList(all).isEmpty() &&
               QDir(startup::login_state().export_place_folder).entryList(all).isEmpty();
    };
    for (const char* choice : {"Excel", "XML"}) {
        int cancelled_at = -1;
        QTimer watcher;
        watcher.setInterval(1);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* bar = window->findChild<QProgressDialog*>(QStringLiteral("print_progress"));
            if (!bar || cancelled_at >= 0 || bar->maximum() != rows) return;
            cancelled_at = bar->value();
            bar->cancel();
        });
        watcher.start();
        main_window::run_toolbar_command("report_export", choice);
        watcher.stop();
        // The bar moves a few times a second: on a loaded machine its first
        // move may come with the last row, before the file is closed; a
        // cancel heard there drops the file all the same.
        EXPECT_GE(cancelled_at, 0) << choice;
        EXPECT_LE(cancelled_at, rows) << choice;
        EXPECT_TRUE(no_files()) << choice;
        EXPECT_TRUE(notes.isEmpty()) << choice;
        EXPECT_TRUE(boxes.isEmpty()) << choice;
    }

    main_window::run_toolbar_command("report_export", "Excel");
    const auto cells = sheet_cells(in_chosen("tolid_list7.xlsx"));
    EXPECT_EQ(cells.size(), 3u * (rows + 1));  // the three shown columns of every row, captions first
    EXPECT_EQ(cells.at(QStringLiteral("B%1").arg(rows + 1)), QStringLiteral("1250"));
    EXPECT_EQ(cells.at(QStringLiteral("A%1").arg(rows + 1)), QStringLiteral("طرف %1").arg(rows));
    main_window::run_toolbar_command("report_export", "XML");
    const db::xml_rowset back = db::read_xml_rowset_file(in_chosen("tolid_list.xml"));
    ASSERT_EQ(back.rows.size(), static_cast<std::size_t>(rows));
    EXPECT_EQ(back.value(rows - 1, "person_name").toString(), QStringLiteral("طرف %1").arg(rows));
}

TEST_F(export_test, contact_files_list_the_selected_partners_with_csv_quoting) {
    person("1", QStringLiteral("احمدي"), QStringLiteral("علي"), QStringLiteral("آقاي"), "09121111111", "021", "ali@x.ir");
    person("2", QStringLiteral("شركت \"نو\""), QStringLiteral("پارس"), QStringLiteral(""), "09122222222", "", "no@x.ir");
    person("3", QStringLiteral("رضايي"), QStringLiteral("مينا"), QStringLiteral("خانم"), "", "026", "");
    person("4", QStringLiteral("احمدي"), QStringLiteral("علي"), QStringLiteral("آقاي"), "0", "0", "other@x.ir", 2);
    ui::item_grid* grid = open_grid("file_person_list", {{QStringLiteral("احمدي علي آقاي")},
                                                         {QStringLiteral("شركت \"نو\" پارس ")},
                                                         {QStringLiteral("رضايي مينا خانم")},
                                                         {QStringLiteral("احمدي علي آقاي")},
                                                         {QStringLiteral("ناشناس")}});
    grid->selectColumn(0);
    main_window::run_toolbar_command("report_export", "Outlook");
    QFile mail(exported("ws7_mail.CSV"));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    const QByteArray mail_bytes = mail.readAll();
    // One byte a letter of the Persian code page: alef madda is C2 there.
    EXPECT_TRUE(mail_bytes.contains("\"\xC2")) << mail_bytes.toHex().toStdString();
    EXPECT_EQ(text_code_page::decode(mail_bytes),
              QStringLiteral("\"Name\",\"E-mail\"\r\n\"آقاي علي احمدي\",\"ali@x.ir\"\r\n"
                             "\"پارس شركت \"\"نو\"\"\",\"no@x.ir\"\r\n"));
    EXPECT_TRUE(notes.contains(QStringLiteral(" فايل ") + exported("ws7_mail.CSV") + QStringLiteral(" ايجاد گرديد ")));
    EXPECT_FALSE(QFile::exists(in_chosen("ws7_mail.CSV")));

    main_window::run_toolbar_command("report_export", "Winfax");
    QFile fax(exported("ws7_fax.txt"));
    ASSERT_TRUE(fax.open(QIODevice::ReadOnly));
    EXPECT_EQ(text_code_page::decode(fax.readAll()),
              QStringLiteral("آقاي علي احمدي,021\r\nخانم مينا رضايي,026\r\n"));
    main_window::run_toolbar_command("report_export", "SMS");
    QFile sms(exported("ws7_sms.txt"));
    ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
    EXPECT_EQ(text_code_page::decode(sms.readAll()), QStringLiteral("09121111111\r\n09122222222\r\n"));
    EXPECT_EQ(conn().sql().temp_table_exists(conn(), contact_table), false);  // another connection's table

    // A column of another field collects nothing and writes nothing.
    QFile::remove(exported("ws7_sms.txt"));
    grid->clearSelection();
    grid->selectColumn(1);
    main_window::run_toolbar_command("report_export", "SMS");
    EXPECT_FALSE(QFile::exists(exported("ws7_sms.txt")));
}

TEST_F(export_test, a_workbook_cell_keeps_its_field_s_type_codes_and_dates_as_text_numbers_with_their_scale) {
    auto* w = open(new QWidget, QStringLiteral("stock_stock"));
    auto* grid = new ui::item_grid(w);
    grid->setObjectName(QStringLiteral("SSDBGrid1"));
    grid->set_columns({{QStringLiteral("price"), QStringLiteral("قيمت")},
                       {QStringLiteral("made"), QStringLiteral("تاريخ")},
                       {QStringLiteral("name"), QStringLiteral("نام")},
                       {QStringLiteral("serial"), QStringLiteral("كد")}});
    const std::vector<QStringList> shown = {{"1,250.5", "1403/02/10", QStringLiteral("انبار مركزي"), "008"},
                                            {"7", "1403/02/11", "12", "009"},
                                            {"", "1403/02/12", QStringLiteral("پرت"), "010"}};
    grid->set_rows(shown);
    db::xml_rowset source;
    source.columns = {{"serial", db::types::varchar(10)}, {"name", db::types::varchar(50)},
                      {"price", db::types::numeric(18, 2)}, {"made", db::types::varchar(10)},
                      {"moein", db::types::varchar(20)}};
    const QVariant prices[] = {QVariant::fromValue(db::decimal::from_text(u"1250.50")),
                               QVariant::fromValue(db::decimal::from_text(u"7.00")), QVariant()};
    for (std::size_t r = 0; r < shown.size(); ++r)
        source.rows.push_back({shown[r][3], shown[r][2], prices[r], shown[r][1], QStringLiteral("1101")});
    grid->set_source_rows(source);
    grid->show();
    grid->setFocus();

    main_window::run_toolbar_command("report_export", "Excel");
    const QString book = in_chosen("stock_stock7.xlsx");
    ASSERT_TRUE(QFile::exists(book));
    const auto cells = sheet_cells(book);
    const auto kinds = sheet_cell_kinds(book);
    // Sheet columns: price, date, name, code (a right-to-left sheet, as the grid).
    struct { const char* ref; const char* value; const char* kind; } expected[] = {
        {"D2", "008", "s"}, {"D3", "009", "s"}, {"D4", "010", "s"},           // codes stay codes
        {"C2", "انبار مركزي", "s"}, {"C3", "12", "s"},                           // a text field's digits too
        {"B2", "1403/02/10", "s"},                                              // a date text
        {"A2", "1250.5", "n"}, {"A3", "7", "n"},                                // prices are numbers
    };
    for (const auto& e : expected) {
        EXPECT_EQ(cells.at(e.ref), QString::fromUtf8(e.value)) << e.ref;
        EXPECT_EQ(kinds.at(e.ref), QString::fromLatin1(e.kind)) << e.ref;
    }
    EXPECT_EQ(cells.count("A4"), 0u);  // an empty price is an empty cell
    // The price's two decimals are its cells' format.
    EXPECT_TRUE(zipped(book, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"#,##0.00\"")));

    // The XML rowset is the source whole: the field the grid does not show too.
    main_window::run_toolbar_command("report_export", "XML");
    const db::xml_rowset back = db::read_xml_rowset_file(in_chosen("stock_stock.xml"));
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.value(0, "moein").toString(), QStringLiteral("1101"));
    EXPECT_EQ(back.value(0, "serial").toString(), QStringLiteral("008"));
    EXPECT_EQ(back.columns[static_cast<std::size_t>(back.column_index("price"))].type, db::types::numeric(18, 2));

    // Rows filled again drop the source: it never speaks for rows it did not feed.
    grid->set_rows({{"5", "", "", "011"}});
    EXPECT_EQ(grid->source_rows(), nullptr);
}

// A reader of another family (openpyxl, Debian's python3-openpyxl) reads
// each column as one kind: a sum over a column of figures is the grid's
// total, a small figure is no exponent text, a cell of line breaks is
// empty, and the sheet is right to left.
// The workbook the readers of other families read: a right-to-left grid of
// a total with a figure of 16 digits, small rates, a phone cell of line
// breaks and names, exported as the toolbar does.
QString export_test::mixed_figures_book() {
    auto* w = open(new QWidget, QStringLiteral("tolid_sahim"));
    auto* grid = new ui::item_grid(w);
    grid->setObjectName(QStringLiteral("SSDBGrid1"));
    grid->set_columns({{QStringLiteral("total"), QStringLiteral("مبلغ كل")},
                       {QStringLiteral("rate"), QStringLiteral("نرخ")},
                       {QStringLiteral("tel"), QStringLiteral("تلفن")},
                       {QStringLiteral("name"), QStringLiteral("نام")}});
    grid->set_rows({{"4,724,993,635,977.288", "5.4e-05", "\r\r\r\r", QStringLiteral("الف")},
                    {"263,297,206,909.853", "2.7E-5", "0912", QStringLiteral("ب")},
                    {"12.5", "0.1", "", QStringLiteral("ج")}});
    grid->show();
    grid->setFocus();
    main_window::run_toolbar_command("report_export", "Excel");
    return in_chosen("tolid_sahim7.xlsx");
}

TEST_F(export_test, a_workbook_read_by_openpyxl_has_one_kind_a_column_and_sums_to_the_grid_s_totals) {
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no openpyxl";
    const QString book = mixed_figures_book();
    ASSERT_TRUE(QFile::exists(book));
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), QStringLiteral(R"py(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cols = []
for c in range(1, ws.max_column + 1):
    cells = [ws.cell(row=r, column=c).value for r in range(2, ws.max_row + 1)]
    cols.append({'head': ws.cell(row=1, column=c).value,
                 'kinds': sorted({type(v).__name__ for v in cells if v is not None}),
                 'values': [v if isinstance(v, str) or v is None else repr(v) for v in cells]})
print(json.dumps({'rtl': bool(ws.sheet_view.rightToLeft), 'cols': cols}))
)py"), book});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    EXPECT_TRUE(read[QStringLiteral("rtl")].toBool());
    const QJsonArray cols = read[QStringLiteral("cols")].toArray();
    ASSERT_EQ(cols.size(), 4);
    const auto col = [&](int i) { return cols[i].toObject(); };
    const auto kinds = [&](int i) { return col(i)[QStringLiteral("kinds")].toArray(); };
    // A value, not a reference into the array that ends with the call.
    const auto value = [&](int i, int r) -> QJsonValue { return col(i)[QStringLiteral("values")].toArray().at(r); };
    // The total has a figure of 16 digits: the whole column is text, every
    // digit as shown (its heading's note says why), never half numbers.
    EXPECT_EQ(col(0)[QStringLiteral("head")].toString(), QStringLiteral("مبلغ كل"));
    EXPECT_EQ(kinds(0), QJsonArray{QStringLiteral("str")});
    EXPECT_EQ(value(0, 0).toString(), QStringLiteral("4,724,993,635,977.288"));
    // The rates are numbers, none in exponent form; they sum as the grid's.
    EXPECT_EQ(kinds(1), (QJsonArray{QStringLiteral("float")}));
    db::decimal sum;
    for (int r = 0; r < 3; ++r)
        sum = sum + db::decimal::from_text(value(1, r).toString());
    EXPECT_EQ(sum, db::decimal::from_text(u"0.100081"));
    EXPECT_EQ(value(1, 0).toString(), QStringLiteral("5.4e-05"));  // python's repr of the number 0.000054
    // A phone cell of line breaks alone is empty; a code stays text.
    EXPECT_TRUE(value(2, 0).isNull());
    EXPECT_EQ(value(2, 1).toString(), QStringLiteral("0912"));
    EXPECT_EQ(kinds(3), QJsonArray{QStringLiteral("str")});
    // No text cell holds a figure in exponent form.
    const auto all_kinds = sheet_cell_kinds(book);
    static const QRegularExpression exponent(QStringLiteral("^-?[0-9.]+[eE][-+]?[0-9]+$"));
    for (const auto& [ref, text] : sheet_cells(book))
        if (all_kinds.at(ref) == QLatin1String("s")) {
            EXPECT_FALSE(exponent.match(text).hasMatch()) << ref.toStdString() << ": " << text.toStdString();
        }
}

// The same workbook read by LibreOffice (Debian's libreoffice-calc-nogui),
// converted to its flat document: each column one kind of cell, the rates
// numbers whose sum is the grid's and whose shown text has no exponent, the
// phone cell of line breaks empty, and the sheet right to left.
TEST_F(export_test, a_workbook_read_by_libreoffice_has_one_kind_a_column_and_sums_to_the_grid_s_totals) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "no LibreOffice (libreoffice-calc-nogui), which scripts/install-deps installs";
    const QString book = mixed_figures_book();
    ASSERT_TRUE(QFile::exists(book));
    QTemporaryDir out;
    QProcess convert;
    // A profile of its own: no other LibreOffice running is asked to do it.
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(out.filePath(QStringLiteral("profile"))).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                            QStringLiteral("--outdir"), out.path(), book});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QString flat = QDir(out.path()).filePath(QFileInfo(book).completeBaseName() + QStringLiteral(".fods"));
    ASSERT_TRUE(QFile::exists(flat)) << convert.readAllStandardError().toStdString();
    QFile file(flat);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    // The sheet's cells (kind, value, shown text) row by row, and whether
    // its table style writes right to left.
    struct cell {
        QString kind, value, shown;
    };
    std::vector<std::vector<cell>> rows;
    std::map<QString, QString> writing;  // table style -> writing mode
    QString sheet_style;
    QString style;
    QXmlStreamReader xml(&file);
    cell* at = nullptr;
    bool in_text = false, in_note = false;  // a paragraph of the cell; the heading's note
    while (!xml.atEnd()) {
        xml.readNext();
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("annotation"))
            in_note = xml.isStartElement();
        else if (xml.qualifiedName() == QLatin1String("text:p"))
            in_text = xml.isStartElement();
        if (xml.isStartElement() && xml.name() == QLatin1String("style")) {
            style = a.value(QStringLiteral("style:name")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table-properties")) {
            writing[style] = a.value(QStringLiteral("style:writing-mode")).toString();
        } else if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table")) {
            if (sheet_style.isNull())
                sheet_style = a.value(QStringLiteral("table:style-name")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table-row")) {
            rows.emplace_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table-cell") && !rows.empty()) {
            const int repeated = std::max(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
            at = nullptr;
            if (rows.back().size() >= 4)
                continue;
            for (int i = 0; i < std::min(repeated, 4); ++i)
                rows.back().push_back({a.value(QStringLiteral("office:value-type")).toString(),
                                       a.value(QStringLiteral("office:value")).toString(), {}});
            at = &rows.back().back();
        } else if (xml.isCharacters() && at && in_text && !in_note) {
            at->shown += xml.text();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("table-cell")) {
            at = nullptr;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(writing[sheet_style], QStringLiteral("rl-tb"));
    ASSERT_GE(rows.size(), 4u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0].shown, QStringLiteral("مبلغ كل"));
    const auto kinds_of = [&](int c) {
        QStringList kinds;
        for (std::size_t r = 1; r <= 3; ++r)
            if (!rows[r][c].kind.isEmpty() && !kinds.contains(rows[r][c].kind))
                kinds << rows[r][c].kind;
        return kinds;
    };
    // The total, with its figure of 16 digits, is text through the column,
    // every digit as shown.
    EXPECT_EQ(kinds_of(0), QStringList{QStringLiteral("string")});
    EXPECT_EQ(rows[1][0].shown, QStringLiteral("4,724,993,635,977.288"));
    // The rates are numbers summing as the grid's, none shown as an exponent.
    EXPECT_EQ(kinds_of(1), QStringList{QStringLiteral("float")});
    db::decimal sum;
    static const QRegularExpression exponent(QStringLiteral("[0-9][eE][-+]?[0-9]"));
    for (std::size_t r = 1; r <= 3; ++r) {
        sum = sum + db::decimal::from_text(rows[r][1].value);
        EXPECT_FALSE(rows[r][1].shown.isEmpty());
        EXPECT_FALSE(exponent.match(rows[r][1].shown).hasMatch()) << rows[r][1].shown.toStdString();
    }
    EXPECT_EQ(sum, db::decimal::from_text(u"0.100081"));
    // The phone cell of line breaks is empty; a code stays text; names are text.
    EXPECT_TRUE(rows[1][2].kind.isEmpty()) << rows[1][2].shown.toStdString();
    EXPECT_EQ(rows[2][2].kind, QStringLiteral("string"));
    EXPECT_EQ(rows[2][2].shown, QStringLiteral("0912"));
    EXPECT_EQ(kinds_of(3), QStringList{QStringLiteral("string")});
}

TEST_F(export_test, the_users_log_s_xml_read_back_gives_every_field_of_its_rows) {
    const auto log = [&](const QString& when, int serial, const QString& action) {
        conn().exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, attach, company, farsi_saz, "
                                   "computer_name, computer_ip) VALUES (?, ?, ?, ?, ?, 1, ' fa ', 'pc7', '127.0.0.1')"),
                    {when, serial, QStringLiteral("کاربر %1").arg(serial), action,
                     QStringLiteral(" ورود به سيستم & '%1' ").arg(serial)});
    };
    startup::login_state_mut().login_date = QStringLiteral("1403/02/10");
    log(QStringLiteral("1403/02/10  08:30:00 "), 1, QStringLiteral(" ورود "));
    log(QStringLiteral("1403/02/10  09:00:00 "), 2, QStringLiteral(" خروج "));
    log(QStringLiteral("1403/02/10  10:15:00 "), 1, QStringLiteral("<چاپ>"));
    auto* form = new users::carbar_control(nullptr);
    open(form, QStringLiteral("carbar_control"));
    form->search();
    form->SSDBGrid1->setFocus();
    main_window::run_toolbar_command("report_export", "XML");

    const db::row_set rows = users::read_activity_log(
        conn(), {QStringLiteral("1403/02/10"), QStringLiteral("1403/02/10"), std::nullopt});
    ASSERT_EQ(rows.record_count(), 3);
    const db::xml_rowset back = db::read_xml_rowset_file(in_chosen("carbar_control.xml"));
    ASSERT_EQ(back.rows.size(), 3u);
    ASSERT_EQ(static_cast<int>(back.columns.size()), rows.column_count());
    for (int r = 0; r < 3; ++r)
        for (const QString& field : rows.column_names())
            EXPECT_EQ(back.value(r, field).toString(), rows.rows()[static_cast<std::size_t>(r)].value(rows.column_index(field)).toString())
                << r << " " << field.toStdString();
    // The serial is the number it is in the log, not the grid's text.
    EXPECT_EQ(back.value(0, "serial").metaType().id(), QMetaType::LongLong);
}

TEST_F(export_test, a_contact_file_of_persian_names_decodes_as_windows_1256_to_the_same_names) {
    person("1", QStringLiteral("پاكزاد"), QStringLiteral("گلچين"), QStringLiteral("خانم"), "09120000001", "021", "");
    person("2", QStringLiteral("ژيان"), QStringLiteral("چکاوک"), QStringLiteral("آقاي"), "09120000002", "031", "");
    // The Persian yeh is not in the page: it is written as the Arabic yeh it looks like.
    person("3", QStringLiteral("\u06CCزد\u06CC"), QStringLiteral("عل\u06CC"), QStringLiteral(""), "", "041", "");
    ui::item_grid* grid = open_grid("file_person_list", {{QStringLiteral("پاكزاد گلچين خانم")},
                                                         {QStringLiteral("ژيان چکاوک آقاي")},
                                                         {QStringLiteral("\u06CCزد\u06CC عل\u06CC ")}});
    grid->selectColumn(0);
    main_window::run_toolbar_command("report_export", "Winfax");
    QFile fax(exported("ws7_fax.txt"));
    ASSERT_TRUE(fax.open(QIODevice::ReadOnly));
    const QByteArray bytes = fax.readAll();
    EXPECT_EQ(bytes.indexOf('\xD9'), -1);  // no UTF-8 lead byte of an Arabic letter
    EXPECT_EQ(text_code_page::decode(bytes),
              QStringLiteral("آقاي چکاوک ژيان,031\r\nخانم گلچين پاكزاد,021\r\nعلي يزدي,041\r\n"));
}

TEST_F(export_test, the_pages_of_a_report_wait_for_the_cartable_only_for_its_members) {
    startup::installation_folder() = folder();
    open_preview(persian_rows);
    main_window::run_toolbar_command("report_export", "Send To Auto");
    EXPECT_EQ(boxes, QStringList{QStringLiteral(" امکان انتقال وجود ندارد ... کاربر مريم عضو اتوماسيون اداري نميباشد ")});
    EXPECT_TRUE(report_handover_files().isEmpty());

    conn().exec(QStringLiteral("INSERT INTO dabir_adari (company, name, active) VALUES (1, ?, 0)"), {QStringLiteral("مريم")});
    QDir().mkpath(report_handover_folder());
    QFile stale(QDir(report_handover_folder()).filePath("old.Tiff"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    main_window::run_toolbar_command("report_export", "Send To Auto");
    const QStringList files = QDir(report_handover_folder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 2);
    EXPECT_TRUE(files.contains("tolid_book_rep_1.Tiff"));
    EXPECT_FALSE(files.contains("old.Tiff"));
    EXPECT_EQ(report_caption(), QStringLiteral("دفتر توليد"));
    // The folder is the program's own: nobody else may read or write it, and
    // it stands outside the installation folder that users share.
    const QFileInfo handover(report_handover_folder());
    EXPECT_EQ(handover.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(handover.absoluteFilePath().startsWith(QDir(folder()).absolutePath()));
}

}  // namespace
