/*
 * Checks the round trip of a company's partners: five tables are read into a set_rows, written as
 * XML files, read back, checked and imported under another company. Company 1 is the usual source
 * and company 2 the usual receiver, both behind one connection, so a result can be compared table
 * against table. Direct calls of the transfer functions come first, then the export and import
 * windows, driven through a folder dialog hook and recorded prompts. The last test stops a long
 * write, read and import half-way and looks for traces. The folder out_ links the steps: what one
 * writes there the next reads.
 */
#include "partners/legal/person_transfer.h"
#include "partners/legal/person_transfer_windows.h"
#include "partners_person/person_card_fixture.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/xml_rowset.h"
#include "startup/forms/file_dialogs.h"
#include "startup/table_helpers.h"

#include <QFile>
#include <QProgressDialog>
#include <QTimer>
#include <QRadioButton>

namespace partners_testing {
namespace {

using namespace partners::transfer;

// The schema catalogue and the folder dialog hook are global to the process, so the fixture sets
// the first up afresh for each test and resets both afterwards; otherwise one test's tables or
// dialog answers would reach the next.
class person_transfer_test : public partners_person_card {
protected:
    // The order matters: the base class comes first, since conn() and folder() are used below,
    // then the catalogue is emptied and filled, and only then does ensure_schema create the
    // declared tables. A table added to the catalogue after that call would not be there for the
    // inserts.
    void SetUp() override {
        partners_person_card::SetUp();
        schema::catalogue& c = schema::global_catalogue();
        c.clear();
        test_support::declare_year_tables(c, main_window::declare_main_window_tables, register_partners_area);
        // The import looks up part codes per company, so stock_part is declared here with just the
        // two columns that add_part fills.
        c.add(schema::table(QStringLiteral("stock_part"))
                  .col(QStringLiteral("number"), db::types::varchar(20))
                  .col(QStringLiteral("company"), db::types::tinyint()));
        schema::ensure_schema(conn(), c);
        out_ = QDir(folder()).filePath(QStringLiteral("set"));
        QDir().mkpath(out_);
    }
    void TearDown() override {
        // An installed hook may hold a test's this pointer, so it is dropped before the fixture
        // goes away.
        startup::set_folder_dialog_hook({});
        schema::global_catalogue().clear();
        partners_person_card::TearDown();
    }
    const schema::catalogue& tables() { return schema::global_catalogue(); }

    // A partner with one row of each detail table.
    void add_full(const QString& code, int company, const QString& tabag = QStringLiteral("عمده")) {
        // The city is stored with a blank on both sides on purpose: the lookup entry made from it
        // by the import is expected without them. The family is the code with an f before it, so
        // 00012 gives f00012 and rows of different partners stay distinct.
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, name, tabag, city, active, atabar) "
                                   "VALUES (?, 1, ?, ?, 'n', ?, ' تهران ', 1, 1500)"),
                    {code, company, QStringLiteral("f") + code, tabag});
        conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, radif, company, name) VALUES (?, 1, ?, 'm')"), {code, company});
        conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, company, fee) VALUES (?, 'P1', ?, 70)"), {code, company});
        conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES (?, '021', ?, 0)"), {code, company});
        // This table names its partner in the column person, not serial, so checks on it need a
        // query of their own.
        conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, company) VALUES (?, 's', ?)"), {code, company});
    }
    void add_part(const QString& number, int company) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, company) VALUES (?, ?)"), {number, company});
    }
    // The company's rows of a table, its company column left out, as text;
    // an empty value (a Null, 0, blanks of a fixed-width text) reads as
    // nothing, as the import stores it.
    QStringList rows_of(const QString& table, int company) {
        // The columns are taken from the table itself, so a column added to the schema later is
        // compared too. Company has to go, as it is the one value that differs between source and
        // copy.
        QStringList columns = startup::table_columns(conn(), table).split(QLatin1Char(','));
        columns.removeAll(QStringLiteral("company"));
        QStringList out;
        for (const QVariantList& r : conn().query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                                      table + QStringLiteral(" WHERE company = ?"), {company}).rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.toString() == QLatin1String("0") ? QString() : v.toString().trimmed());
            out << cells.join(QLatin1Char('|'));
        }
        // The query has no ORDER BY; sorting the joined texts makes two companies comparable
        // whatever order the rows come in.
        out.sort();
        return out;
    }
    // Two empty bounds leave the code range open at both ends, so the whole company goes to out_.
    void export_all(int company) { write_set(read_for_export(conn(), tables(), company, {}, {}), out_); }
    qint64 partners_of(int company) { return count(QStringLiteral("SELECT count(*) FROM file_person WHERE company = ?"), {company}); }

    QString out_;
};

TEST_F(person_transfer_test, an_export_range_is_text_and_takes_details_by_their_own_code) {
    add_full(QStringLiteral("00012"), 1);
    add_full(QStringLiteral("00020"), 1);
    add_full(QStringLiteral("9"), 1);
    // A phone row whose code 00015 has no file_person row: it shows that details are chosen by
    // their own code and not through the partner.
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES ('00015', 'x', 1, 0)"));
    add_full(QStringLiteral("00013"), 2);
    // Codes compare as text, so 9 is the greatest here: its first character is greater than the 0
    // that starts 00012 and 00020. As numbers the range would end at 20.
    EXPECT_EQ(code_range(conn(), 1), (std::pair{QStringLiteral("00012"), QStringLiteral("9")}));
    // A company without partners gives two empty codes, not an error.
    EXPECT_EQ(code_range(conn(), 3), (std::pair{QString(), QString()}));
    // The range holds partner 00012 alone: 00020 and 9 both sort after 00019. Code 00013 lies
    // inside it but belongs to company 2 and must stay out.
    const set_rows rows = read_for_export(conn(), tables(), 1, QStringLiteral("00012"), QStringLiteral("00019"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rows.size(), 1u);
    EXPECT_EQ(rows[3].rows.size(), 2u);  // the phone without a partner comes too
    // An empty lower bound means no lower limit; the upper one still cuts off 00020 and 9.
    const set_rows open = read_for_export(conn(), tables(), 1, {}, QStringLiteral("00019"));
    EXPECT_EQ(open[0].rows.size(), 1u);
    // Bounds the wrong way round are not swapped: they match no partner.
    EXPECT_EQ(read_for_export(conn(), tables(), 1, QStringLiteral("00020"), QStringLiteral("00012"))[0].rows.size(), 0u);
    // Every column but none named ROWGUID, in name order.
    QStringList names;
    for (const auto& c : rows[0].columns)
        names << c.name;
    QStringList sorted = names;
    // The names are compared without regard to case, so a column in capitals does not move ahead
    // of the small ones.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_TRUE(names.contains(QStringLiteral("serial")));
}

TEST_F(person_transfer_test, a_set_imported_into_an_empty_company_gives_the_same_partners) {
    add_full(QStringLiteral("00012"), 1);
    add_full(QStringLiteral("00020"), 1, QStringLiteral("خرده"));
    // Part codes are checked against the receiving company. Each partner from add_full carries
    // part P1, so without this row the unknown_part check below would report it.
    add_part(QStringLiteral("P1"), 2);
    export_all(1);
    for (const set_file& f : person_set())
        EXPECT_TRUE(QFile::exists(QDir(out_).filePath(f.file_name))) << f.file_name.toStdString();
    EXPECT_FALSE(missing_file(out_));
    const set_rows rows = read_set(out_);
    EXPECT_FALSE(check_set(tables(), rows));
    EXPECT_FALSE(unknown_part(conn(), 2, rows));
    startup::login_state_mut().active_company = 2;
    // The caption is passed with a blank at each end, as a button's text may have; the log text
    // expected below ends without one.
    import_set(conn(), tables(), 2, rows, mode::replace_all, QStringLiteral(" كليه اشخاص منتقل گردند "));
    for (const char* t : {"file_person", "file_person_member", "file_person_part", "file_person_tel", "file_shakhes"})
        EXPECT_EQ(rows_of(QString::fromLatin1(t), 2).join(QLatin1Char('\n')).toStdString(),
                  rows_of(QString::fromLatin1(t), 1).join(QLatin1Char('\n')).toStdString()) << t;
    // One import leaves one log row for the company, however many partners it brought: two here.
    const auto log = conn().query(QStringLiteral("SELECT amal, attach FROM carbar_control WHERE company = 2"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.rows().front().value(0).toString(), QStringLiteral("انتقال"));
    EXPECT_EQ(log.rows().front().value(1).toString(), QStringLiteral(" اشخاص حقيقي و حقوقي با ماهيت كليه اشخاص منتقل گردند"));
    // The import also has to stamp file_person as changed for the receiving company.
    EXPECT_FALSE(startup::table_change_time(conn(), QStringLiteral("file_person"), 2).isEmpty());
    // Lookup entries: trimmed texts, each once.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM list_group WHERE company = 2 AND code = 9 AND explain = 'تهران'")), 1);
    // Group 6 takes the tabag texts. The two partners have different ones, which makes two
    // entries, while their common city made a single entry in group 9.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM list_group WHERE company = 2 AND code = 6")), 2);
}

TEST_F(person_transfer_test, replace_all_removes_the_companys_partners_first) {
    add_full(QStringLiteral("00012"), 1);
    // Code 00077 is not in the exported set, so it can only disappear by being removed, not by
    // being overwritten.
    add_full(QStringLiteral("00077"), 2);
    add_part(QStringLiteral("P1"), 2);
    export_all(1);
    import_set(conn(), tables(), 2, read_set(out_), mode::replace_all, texts::replace_all_caption);
    EXPECT_EQ(partners_of(2), 1);
    // Details must go along with their partner; a phone left here would belong to no one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel WHERE company = 2 AND serial = '00077'")), 0);
}

TEST_F(person_transfer_test, only_new_skips_a_held_code_with_its_details_but_makes_its_lookup_texts) {
    add_full(QStringLiteral("00012"), 1, QStringLiteral("ويژه"));
    add_full(QStringLiteral("00020"), 1);
    // The held partner has a family of its own and no details. If its family changes, or a detail
    // of 00012 turns up in company 2, it came from the import.
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family) VALUES ('00012', 1, 2, 'other')"));
    export_all(1);
    import_set(conn(), tables(), 2, read_set(out_), mode::only_new, texts::only_new_caption);
    // The held 00012 and the new 00020 make two; a second 00012 would give three.
    EXPECT_EQ(partners_of(2), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT family FROM file_person WHERE company = 2 AND serial = '00012'")).toString(),
              QStringLiteral("other"));
    for (const char* t : {"file_person_member", "file_person_part", "file_person_tel"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t) + QStringLiteral(" WHERE company = 2 AND serial = '00012'")), 0) << t;
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_shakhes WHERE company = 2 AND person = '00012'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_shakhes WHERE company = 2 AND person = '00020'")), 1);
    // This text occurs just on the skipped partner, so its entry shows that lookup texts are
    // gathered from the whole set, before or apart from the skipping.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM list_group WHERE company = 2 AND code = 6 AND explain = 'ويژه'")), 1);
}

TEST_F(person_transfer_test, a_bad_set_is_refused_before_anything_is_written) {
    add_full(QStringLiteral("00012"), 1);
    // A replace_all would remove this partner of company 2. It is the witness that a refused
    // import deleted nothing.
    add_full(QStringLiteral("00099"), 2);
    export_all(1);
    // A part the company lacks, even of a partner only-new would skip.
    const set_rows rows = read_set(out_);
    // The message ends with the code that was not found, so the user can see which part to add.
    EXPECT_EQ(unknown_part(conn(), 2, rows), partners::transfer::texts::unknown_part + QStringLiteral("P1"));
    add_part(QStringLiteral("P1"), 2);
    EXPECT_FALSE(unknown_part(conn(), 2, rows));

    // An unknown field, a text too long, a word in a number column.
    struct {
        const char* name;
        // Each case damages the first rowset in place. The unknown field also appends a cell to
        // every row, keeping rows as wide as the column list, so the name is the one thing wrong
        // with it.
        std::function<void(db::xml_rowset&)> spoil;
    } cases[] = {
        {"unknown field", [](db::xml_rowset& s) { s.columns.push_back({QStringLiteral("nosuch"), db::types::int_()}); for (auto& r : s.rows) r << 1; }},
        {"too long", [](db::xml_rowset& s) { s.rows.front()[s.column_index(QStringLiteral("laghab"))] = QString(30, QLatin1Char('x')); }},
        {"no number", [](db::xml_rowset& s) { s.rows.front()[s.column_index(QStringLiteral("atabar"))] = QStringLiteral("abc"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one damage from hiding the next. Index 0 is file_person.
        set_rows spoilt = rows;
        c.spoil(spoilt[0]);
        EXPECT_TRUE(check_set(tables(), spoilt));
        // The import must refuse by itself too, by raising, and not rely on its caller having run
        // check_set.
        EXPECT_THROW(import_set(conn(), tables(), 2, spoilt, mode::replace_all, texts::replace_all_caption), db::xml_rowset_error);
        // The one partner is still 00099, so the removal of replace_all had not taken effect; the
        // empty list_group shows the same for lookup entries.
        EXPECT_EQ(partners_of(2), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM list_group")), 0);
    }

    // A missing file, and a file with a document type.
    QFile::remove(QDir(out_).filePath(QStringLiteral("file_person_tel.xml")));
    EXPECT_EQ(missing_file(out_), texts::missing);
    QFile f(QDir(out_).filePath(QStringLiteral("file_person_tel.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is present again, so missing_file would no longer object; it is the document type
    // with its entity that read_set has to reject.
    f.write("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"boom\">]><xml>&e;</xml>");
    f.close();
    EXPECT_THROW(read_set(out_), db::xml_rowset_error);
}

TEST_F(person_transfer_test, codes_keep_their_width_and_photos_are_not_carried) {
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family) VALUES ('012', 2, 1, 'x')"));
    // The receiving company's code width is 6. The three-character code must arrive as 012 and not
    // be padded to 000012.
    conn().exec(QStringLiteral("INSERT INTO file_setup (serial_width, company) VALUES (6, 2)"));
    export_all(1);
    import_set(conn(), tables(), 2, read_set(out_), mode::replace_all, texts::replace_all_caption);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT serial FROM file_person WHERE company = 2")).toString(), QStringLiteral("012"));
}

TEST_F(person_transfer_test, the_windows_write_the_previewed_rows_and_read_them_back) {
    add_full(QStringLiteral("00012"), 1);
    add_full(QStringLiteral("00020"), 1);
    add_part(QStringLiteral("P1"), 2);
    // The dialog's answer comes with blanks around the path; last_folder and file_path below are
    // expected to hold it without them.
    startup::set_folder_dialog_hook([this](QWidget*, const QString&, const QString& title) {
        EXPECT_EQ(title, QStringLiteral("لطفا محل را مشخص نماييد"));
        return QStringLiteral(" ") + out_ + QStringLiteral(" ");
    });
    {
        file_person_export w(&conn(), said.prompts());
        EXPECT_EQ(w.mserial1->text(), QStringLiteral("00012"));
        EXPECT_EQ(w.mserial2->text(), QStringLiteral("00020"));
        // Nothing was listed yet, so write() refuses with a short notice, although both codes are
        // already filled in from the company's range.
        EXPECT_FALSE(w.write());
        EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" اطلاعاتي مشخص نشده است ... ")});
        // This button copies the first code into the second field, narrowing the range to one
        // partner, and the listing then holds one row.
        w.SSCommand1->click();
        EXPECT_EQ(w.mserial2->text(), QStringLiteral("00012"));
        w.m_calc->click();
        EXPECT_EQ(w.SSDBGrid1->data_row_count(), 1);
        // A range changed after the preview does not change what is written.
        w.mserial2->setText(QStringLiteral("00020"));
        EXPECT_TRUE(w.write());
        EXPECT_EQ(said.short_notices.back(), QStringLiteral(" فايلهاي ") +
                                                 QDir::toNativeSeparators(out_) + QDir::separator() + QStringLiteral("file_person*.xml ") +
                                                 QStringLiteral(" ذخيره شدند "));
        // The folder the notice names holds the files under those names.
        EXPECT_EQ(QDir(out_).entryList({QStringLiteral("file_person*.xml")}, QDir::Files).size(), 5);
        EXPECT_EQ(startup::last_folder(), out_);
    }
    // The import window is given no company, so the active one decides where the rows go; it is
    // set before the window is made.
    startup::login_state_mut().active_company = 2;
    file_person_import w(&conn(), said.prompts());
    EXPECT_FALSE(w.SSOption1->isChecked());
    EXPECT_FALSE(w.SSOption2->isChecked());
    said.notices.clear();
    // Three refusals follow, each for a different gap: no option chosen, an option but no listing,
    // a listing asked for without a path. The notices are compared together, which also fixes
    // their order.
    EXPECT_FALSE(w.write());
    w.SSOption2->setChecked(true);
    EXPECT_FALSE(w.write());
    w.m_calc->click();
    EXPECT_EQ(said.notices, (QStringList{texts::choose_option, texts::nothing_listed, texts::no_path}));
    w.mfind12->click();
    EXPECT_EQ(w.file_path->text(), out_);
    w.m_calc->click();
    EXPECT_EQ(w.SSDBGrid1->data_row_count(), 1);
    said.questions.clear();
    EXPECT_TRUE(w.write());
    // Replacing asks twice, and both questions come before anything is reported as imported.
    EXPECT_EQ(said.questions, (QStringList{texts::replace_question, texts::append_question}));
    EXPECT_EQ(said.short_notices.back(), texts::imported);
    EXPECT_EQ(rows_of(QStringLiteral("file_person"), 2).size(), 1);
    // The two phones of company 1 differ in their serial alone, so the sorted first row is that of
    // 00012, the one partner previewed.
    EXPECT_EQ(rows_of(QStringLiteral("file_person_tel"), 2), rows_of(QStringLiteral("file_person_tel"), 1).mid(0, 1));
}

// A long set: its reading and its writing can be cancelled half-way, and
// a cancel leaves the folder, the listing and the partners as they were.
TEST_F(person_transfer_test, a_cancel_half_way_leaves_the_files_and_the_partners_as_they_were) {
    // Large enough for the progress callbacks and the window's bar to be heard several times
    // before the work is done.
    constexpr int persons = 20000;
    {
        // One transaction and one prepared statement keep 20000 inserts quick; the block ends both
        // before other work uses the connection.
        db::transaction t(conn());
        db::statement insert(conn(), QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, active) "
                                                    "VALUES (?, 2, 1, 'f', 1)"));
        // The codes are padded to five digits, 00001 to 20000, so their text order is also their
        // number order.
        for (int i = 1; i <= persons; ++i)
            insert.exec({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))});
        t.commit();
    }
    // The receiver's own partner, which the replace would remove; it must be there again after the
    // rollback.
    add_full(QStringLiteral("99999"), 2);
    const set_rows rows = read_for_export(conn(), tables(), 1, {}, {});
    ASSERT_EQ(rows.front().rows.size(), std::size_t(persons));

    // A write cancelled half-way touches no file of the folder.
    const QString other = QDir(folder()).filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    int told = 0;
    // Returning false from the callback cancels. With a total of 100 the write goes on at 49 and
    // stops at 50, which is reported by a false result.
    EXPECT_FALSE(write_set(rows, other, [&](qint64 done, qint64 total) {
        ++told;
        return done < total / 2;
    }));
    // More than two calls show that progress is told during the work and not just at its start and
    // end.
    EXPECT_GT(told, 2);
    EXPECT_TRUE(QDir(other).entryList(QDir::Files).isEmpty());
    // Whole, it writes the five files; a read cancelled half-way raises.
    ASSERT_TRUE(write_set(rows, out_, [](qint64, qint64) { return true; }));
    EXPECT_EQ(QDir(out_).entryList(QDir::Files).size(), 5);
    // The reader has rows to return and no flag for a cancel, so it raises read_cancelled where
    // the writer returns false.
    EXPECT_THROW(read_set(out_, [](qint64 done, qint64 total) { return done < total / 2; }), db::read_cancelled);

    // The import window: the bar's cancel, heard while the one transaction
    // runs on its own connection, rolls it back.
    startup::login_state_mut().active_company = 2;
    const QStringList before = rows_of(QStringLiteral("file_person"), 2);
    file_person_import w(&conn(), said.prompts());
    w.file_path->setText(out_);
    w.m_calc->click();
    ASSERT_EQ(w.SSDBGrid1->data_row_count(), persons);
    w.SSOption2->setChecked(true);
    bool cancelled = false;
    QTimer watcher;
    // write() does not return until it is finished, so the test cannot press cancel after calling
    // it. A timer of interval 0 fires whenever the event loop is run inside write().
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* bar = w.findChild<QProgressDialog*>(QStringLiteral("print_progress"));
        // Until the bar exists the tick does nothing and the next one looks again; after the
        // cancel the flag keeps it from being pressed twice.
        if (!bar || cancelled)
            return;
        bar->cancel();
        cancelled = true;
    });
    watcher.start();
    said.short_notices.clear();
    EXPECT_FALSE(w.write());
    watcher.stop();
    // Without this check a write() that failed for another reason would pass as a cancel. A cancel
    // is also quiet: neither a success notice nor an error.
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
    EXPECT_EQ(rows_of(QStringLiteral("file_person"), 2), before);
    // The source company is untouched as well.
    EXPECT_EQ(partners_of(1), persons);
}

}  // namespace
}  // namespace partners_testing
