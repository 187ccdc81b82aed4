/*
 * Carries rowsets through their XML form and compares what comes back cell by cell with what went
 * in. The same sample set feeds the round trip, the checks on the written text and the file tests,
 * while a hand-written document checks the reader apart from the writer. The file tests work in
 * temporary folders of their own, so they need no order among themselves. They check as well what
 * a failed write leaves behind and which Persian notice the error carries.
 */
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/row_set.h"
#include "platform/db/xml_rowset.h"
#include "support/file_size_limit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using db::decimal;
using db::xml_rowset;
namespace types = db::types;

namespace {

// Built from text, so the number never passes through a double and its scale is the one written:
// "12.500" is expected in the document with both its trailing zeros.
QVariant dec(const char* text) {
    return decimal::from_text(QString::fromLatin1(text)).to_variant();
}

// One row filled in every column and one that is almost all null. Cells are matched to columns by
// position, and other tests lean on the order: quantity is expected as column number 5, and the
// cell at index 2 is overwritten as the name.
xml_rowset sample() {
    xml_rowset set;
    // The third value is the nullable flag. Only serial gives it; the others keep the default,
    // which the written document is expected to show as rs:nullable='true' for quantity.
    set.columns = {
        {QStringLiteral("serial"), types::int_(), false},
        {QStringLiteral("part"), types::varchar(20)},
        {QStringLiteral("name"), types::varchar(100)},
        {QStringLiteral("date"), types::char_(10)},
        {QStringLiteral("quantity"), types::numeric(18, 3)},
        {QStringLiteral("price"), types::money()},
        {QStringLiteral("big"), types::bigint()},
        {QStringLiteral("flag"), types::tinyint()},
        {QStringLiteral("saved"), types::datetime()},
        {QStringLiteral("picture"), types::binary()},
        {QStringLiteral("remarks"), types::text()},
    };
    // Values that are easily damaged on the way: 9007199254740993 is 2^53 + 1, which a double
    // would turn into ...992, and the texts hold both quotes, markup signs, a tab, line breaks and
    // outer blanks. The bytes begin with a zero, so their length 3 must be given; without it the
    // array would end before its first byte.
    set.rows.push_back({qlonglong(5), QStringLiteral("1001"), QStringLiteral(" پيچ 'M8'\nفولادي\t& <مهره> \"ب\" "),
                        QStringLiteral("1403/01/05"), dec("12.500"), dec("-1250.1250"), qlonglong(9007199254740993),
                        qlonglong(1), QDateTime(QDate(2024, 3, 20), QTime(8, 15, 7)), QByteArray("\x00\xff\x10", 3),
                        QStringLiteral("line one\r\nline two")});
    // Nulls everywhere but the key, a blank-only date and empty texts.
    set.rows.push_back({qlonglong(7), QString(""), QVariant(), QStringLiteral("  /  /    "), QVariant(), QVariant(),
                        QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("   ")});
    return set;
}

// The sizes are asserted before the loops index by them. A failed ASSERT leaves only this helper,
// not the test that called it, so the caller goes on to its next line.
void expect_same_rows(const xml_rowset& got, const xml_rowset& want) {
    ASSERT_EQ(got.columns.size(), want.columns.size());
    for (size_t c = 0; c < want.columns.size(); ++c) {
        EXPECT_EQ(got.columns[c].name, want.columns[c].name);
        EXPECT_EQ(got.columns[c].type, want.columns[c].type) << want.columns[c].name.toStdString();
        EXPECT_EQ(got.columns[c].nullable, want.columns[c].nullable) << want.columns[c].name.toStdString();
    }
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (size_t r = 0; r < want.rows.size(); ++r)
        for (size_t c = 0; c < want.columns.size(); ++c) {
            // QVariantList counts with a signed qsizetype while the loops count with size_t, hence
            // the casts.
            const QVariant& g = got.rows[r].at(static_cast<qsizetype>(c));
            const QVariant& w = want.rows[r].at(static_cast<qsizetype>(c));
            const std::string where = want.columns[c].name.toStdString() + " row " + std::to_string(r);
            EXPECT_EQ(g.isNull(), w.isNull()) << where;
            // Two nulls are equal whatever type each variant was made with, so nothing more of
            // them is compared.
            if (w.isNull())
                continue;
            // Numbers are compared by value through decimal, so a difference in the variant type
            // that holds them does not fail the test. The other columns compare the variants as
            // they stand.
            if (want.columns[c].type.is_numeric())
                EXPECT_EQ(decimal::from_variant(g), decimal::from_variant(w)) << where;
            else
                EXPECT_EQ(g, w) << where << ": " << g.toString().toStdString();
        }
}

// TOLID_TEST_FIXTURES must expand to a string literal, since it is joined to the file name at
// compile time.
QByteArray fixture() {
    QFile file(QStringLiteral(TOLID_TEST_FIXTURES "/hand_written_rowset.xml"));
    // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. If the file
    // does not open, the failure is recorded and the caller gets empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

TEST(xml_rowset, round_trip_keeps_types_nulls_and_texts_exactly) {
    const xml_rowset set = sample();
    expect_same_rows(db::read_xml_rowset(db::write_xml_rowset(set)), set);
}

TEST(xml_rowset, typed_rows_take_declared_types_and_otherwise_their_values_kinds) {
    const db::row_set rows = db::row_set::of(
        {"code", "count", "price", "note", "mixed", "empty"},
        {{QStringLiteral("008"), 3, QVariant::fromValue(decimal::from_text(u"12.5")), QStringLiteral("ab"), 1, QVariant()},
         {QStringLiteral("0100"), qlonglong(4), QVariant::fromValue(decimal::from_text(u"1.125")),
          QStringLiteral("long note"), QStringLiteral("x"), QVariant()}});
    const xml_rowset set = db::typed_rowset(rows, [](const QString& column) -> std::optional<db::column_type> {
        // The longest code has 4 letters, so varchar(10) can come only from this answer and not
        // from the values. An answer of nullopt leaves the type to be worked out from the column's
        // cells.
        if (column == QLatin1String("code"))
            return types::varchar(10);
        return std::nullopt;
    });
    // Worked out from the values: whole numbers 3 and 4 give bigint; 12.5 and 1.125 give the
    // larger scale, 3; "ab" and "long note" give the longer length, 9. A number beside a text
    // makes the column text, and a column of nulls alone still gets a type, varchar(1).
    struct { const char* column; db::column_type type; } cases[] = {
        {"code", types::varchar(10)},   {"count", types::bigint()}, {"price", types::numeric(38, 3)},
        {"note", types::varchar(9)},    {"mixed", types::varchar(1)}, {"empty", types::varchar(1)},
    };
    // Asserted first, as the loop indexes the columns by the number of cases.
    ASSERT_EQ(set.columns.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(set.columns[i].name, QString::fromLatin1(cases[i].column));
        EXPECT_EQ(set.columns[i].type, cases[i].type) << cases[i].column;
    }
    // The worked-out types must also survive the document: mixed went in with the number 1 and the
    // text x in one column and is read back as text.
    const xml_rowset back = db::read_xml_rowset(db::write_xml_rowset(set));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.value(0, "code").toString(), QStringLiteral("008"));
    EXPECT_EQ(back.value(1, "price").value<decimal>(), decimal::from_text(u"1.125"));
    EXPECT_EQ(back.value(1, "mixed").toString(), QStringLiteral("x"));
    EXPECT_TRUE(back.value(0, "empty").isNull());
}

TEST(xml_rowset, written_document_is_the_persisted_recordset_form) {
    const QString doc = QString::fromUtf8(db::write_xml_rowset(sample()));
    EXPECT_TRUE(doc.contains(QStringLiteral("xmlns:rs='urn:schemas-microsoft-com:rowset'")));
    // rs:number counts from 1: quantity stands at index 4 of the columns and is written as 5.
    EXPECT_TRUE(doc.contains(QStringLiteral("<s:AttributeType name='quantity' rs:number='5' rs:nullable='true'")));
    EXPECT_TRUE(doc.contains(QStringLiteral("dt:type='number' rs:dbtype='numeric'")));
    // Only serial can put this in the document, as it is the one column of the sample declared not
    // nullable.
    EXPECT_TRUE(doc.contains(QStringLiteral("rs:maybenull='false'")));
    // Line breaks and tabs as character references, or a reader makes blanks of them.
    EXPECT_TRUE(doc.contains(QStringLiteral("name=' پيچ &apos;M8&apos;&#10;فولادي&#9;&amp; &lt;مهره&gt;")));
    // A null is written by leaving its attribute out, an empty text as an empty attribute. Of the
    // row's eleven cells only four appear: part is empty but present, while name is null and
    // missing. Blanks are written as they are, not trimmed.
    EXPECT_TRUE(doc.contains(QStringLiteral("<z:row serial='7' part='' date='  /  /    ' remarks='   '/>")));
    // Numbers keep the scale of their column, three decimals for numeric(18, 3) and four for
    // money, trailing zeros included.
    EXPECT_TRUE(doc.contains(QStringLiteral("quantity='12.500' price='-1250.1250'")));
}

TEST(xml_rowset, reads_a_hand_written_document) {
    // The same document is read in both encodings against one list of expectations, so the
    // encoding may not change a type or a value.
    for (const bool utf16 : {false, true}) {
        QByteArray bytes = fixture();
        if (utf16) {
            // The encoding named in the text is changed along with the bytes; otherwise the
            // document would declare one encoding and be in another.
            QString text = QString::fromUtf8(bytes).replace(QStringLiteral("utf-8"), QStringLiteral("UTF-16"));
            // The byte order mark is written only because of this flag; the encoder leaves it out
            // by default.
            QStringEncoder to16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
            bytes = to16(text);
        }
        const xml_rowset set = db::read_xml_rowset(bytes);
        ASSERT_EQ(set.columns.size(), 7u) << utf16;
        EXPECT_EQ(set.columns[0].type, types::int_());
        EXPECT_FALSE(set.columns[0].nullable);
        EXPECT_EQ(set.columns[1].type, types::varchar(20));
        // An XML attribute name cannot hold a blank, so a column of this name has to be matched to
        // its attribute under some other name.
        EXPECT_EQ(set.columns[2].name, QStringLiteral("part name"));
        EXPECT_EQ(set.columns[3].type, types::numeric(18, 3));
        EXPECT_EQ(set.columns[4].type, types::money());
        EXPECT_EQ(set.columns[5].type, types::datetime());
        ASSERT_EQ(set.rows.size(), 3u);
        EXPECT_EQ(set.value(0, QStringLiteral("serial")), QVariant(qlonglong(3)));
        // The column is called "part name": value() finds it whatever the case of the letters.
        EXPECT_EQ(set.value(0, QStringLiteral("PART NAME")).toString(), QStringLiteral("پيچ 'M8'\nفولادي"));
        EXPECT_EQ(decimal::from_variant(set.value(0, QStringLiteral("quantity"))), decimal::from_text(u"12.5"));
        EXPECT_EQ(decimal::from_variant(set.value(0, QStringLiteral("price"))), decimal::from_text(u"1250.5"));
        EXPECT_EQ(set.value(0, QStringLiteral("saved")).toDateTime(), QDateTime(QDate(2024, 3, 20), QTime(8, 15)));
        EXPECT_EQ(set.value(0, QStringLiteral("active")), QVariant(qlonglong(1)));
        // A text of two blanks stays a text of two blanks, while two other cells of the same row
        // are null. Blank and missing must not be mixed up.
        EXPECT_EQ(set.value(1, QStringLiteral("part")).toString(), QStringLiteral("  "));
        EXPECT_TRUE(set.value(1, QStringLiteral("part name")).isNull());
        EXPECT_TRUE(set.value(1, QStringLiteral("price")).isNull());
        EXPECT_EQ(set.value(1, QStringLiteral("active")), QVariant(qlonglong(0)));
        EXPECT_EQ(set.value(2, QStringLiteral("serial")), QVariant(qlonglong(9)));
        // The leading tab and the trailing blank belong to the value and are not trimmed.
        EXPECT_EQ(set.value(2, QStringLiteral("part name")).toString(), QStringLiteral("\tمهره "));
    }
}

TEST(xml_rowset, refuses_outside_documents_it_must_not_trust) {
    const QByteArray doc = fixture();
    // Cut at the root element, so that the cases can put a prolog of their own before it; a
    // DOCTYPE is allowed only there.
    const QByteArray body = doc.mid(doc.indexOf("<xml "));
    // Several cases change a copy of the body by replacing exact text of the fixture. If that text
    // is edited there, the replacement finds nothing, the document stays readable and the case
    // fails as "was read". The bad integer, 4.5 in a whole number column, must be refused and not
    // cut to 4.
    const struct {
        const char* what;
        QByteArray document;
    } cases[] = {
        {"a DTD", "<?xml version='1.0'?><!DOCTYPE xml [<!ELEMENT xml ANY>]>" + body},
        {"an entity declaration",
         "<!DOCTYPE xml [<!ENTITY big 'xxxxxxxxxx'>]>" + QByteArray(body).replace("part=\"1001\"", "part=\"&big;\"")},
        {"an update section", QByteArray(body).replace("<r:insert>", "<r:update><r:original/></r:update><r:insert>")},
        {"a delete section", QByteArray(body).replace("<r:insert>", "<r:delete/><r:insert>")},
        {"broken markup", body.left(body.size() / 2)},
        {"no schema", "<xml><data/></xml>"},
        {"a bad integer", QByteArray(body).replace("serial=\"4\"", "serial=\"4.5\"")},
        {"a bad number", QByteArray(body).replace("quantity=\"-0.125\"", "quantity=\"abc\"")},
        {"not XML", "PK\x03\x04 zip"},
    };
    // An exception of another type is not caught here and fails the test as well, so each refusal
    // has to arrive as xml_rowset_error.
    for (const auto& c : cases) {
        try {
            db::read_xml_rowset(c.document);
            ADD_FAILURE() << c.what << " was read";
        } catch (const db::xml_rowset_error& e) {
            // The Persian notice comes first, whatever the parser said.
            const QString text = e.text().trimmed();
            // front() needs at least one letter, so an empty notice stops the test here. The text
            // was trimmed first because notices may begin with a blank.
            ASSERT_FALSE(text.isEmpty()) << c.what;
            EXPECT_EQ(text.front().script(), QChar::Script_Arabic) << c.what << ": " << e.what();
        }
    }
}

TEST(xml_rowset, a_broken_file_is_named_with_its_line_after_the_notice) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.xml"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Ends inside a tag on the third line, so the parser fails after it has counted some lines.
    broken.write("<xml>\n<rs:data>\n<z:row");
    // Closed before the read, so that the bytes are in the file and not still in the buffer.
    broken.close();
    try {
        db::read_xml_rowset_file(path);
        ADD_FAILURE() << "read";
    } catch (const db::xml_rowset_error& e) {
        const QString text = e.text();
        // Only the fixed words up to "line" are compared; the line number and the parser's own
        // words after it are left free.
        EXPECT_TRUE(text.startsWith(QStringLiteral(" فايل XML معتبر نيست .... سطر "))) << e.what();
        // The notice gives the bare file name, without its folder.
        EXPECT_TRUE(text.endsWith(QStringLiteral(" فايل : broken.xml"))) << e.what();
    }
}

TEST(xml_rowset, file_is_replaced_whole_or_not_at_all) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolid.xml"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    db::write_xml_rowset_file(path, sample());
    expect_same_rows(db::read_xml_rowset_file(path), sample());
    // The folder holds the target alone, so the write left no helper file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tolid.xml")});

    xml_rowset bad = sample();
    // Row 0, column 2 is the name. XML 1.0 has no way to carry the character 7, not even as a
    // character reference, so the writer must refuse the set.
    bad.rows[0][2] = QStringLiteral("bell \x07");
    EXPECT_THROW(db::write_xml_rowset_file(path, bad), db::xml_rowset_error);
    // The refused write came after a good one, and the good one must still be there in full.
    expect_same_rows(db::read_xml_rowset_file(path), sample());
    // A missing folder is an error; the writer does not create it.
    EXPECT_THROW(db::write_xml_rowset_file(dir.filePath(QStringLiteral("gone/tolid.xml")), sample()),
                 db::xml_rowset_error);
    EXPECT_THROW(db::read_xml_rowset_file(dir.filePath(QStringLiteral("missing.xml"))), db::xml_rowset_error);
}

// A set written into a folder that holds an earlier one: the new set takes
// its place only whole. A disk that fills at any file of the set (here a
// limit on the size of a file written) leaves the earlier set byte for byte
// and no new file, and says the disk is full; with room, the new set stands
// alone, a name in other letters replaced as well.
TEST(xml_rowset_file, a_set_replaces_the_earlier_one_only_whole) {
    QTemporaryDir dir;
    const QStringList names{QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("c.xml")};
    const QByteArray small(100, 'o');
    // The callback gives the contents of the file at that index of names.
    db::write_file_set(dir.path(), names, [&](qsizetype) { return small; });
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("b.xml")), dir.filePath(QStringLiteral("B.XML"))));
    // Takes the folder as sorted name=contents lines, so one comparison covers names, bytes and
    // number of files. Hidden files are listed too, or a leftover helper file could go unseen.
    const auto folder = [&] {
        QStringList out;
        const QDir d(dir.path());
        for (const QString& name : d.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile f(d.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out << name + QLatin1Char('=') + QString::fromLatin1(f.readAll());
        }
        return out;
    };
    const QStringList earlier = folder();
    ASSERT_EQ(earlier.size(), 3);
    // Each file of the set has its turn at being too big. With too_big 1, a.xml and c.xml have 200
    // bytes and fit under the limit of 4096, while b.xml has 8192 and does not.
    for (qsizetype too_big = 0; too_big < names.size(); ++too_big) {
        SCOPED_TRACE(too_big);
        // Kept outside the block, as the notice is compared after the limit object is gone.
        QString told;
        {
            // Lives only in this inner block, so the checks below and the last write of the test
            // run without it.
            test_support::file_size_limit full(4096);
            try {
                db::write_file_set(dir.path(), names,
                                   [&](qsizetype i) { return QByteArray(i == too_big ? 8192 : 200, 'n'); });
                ADD_FAILURE() << "written";
            } catch (const db::xml_rowset_error& e) {
                told = e.text();
            }
        }
        // The notice must name the file that failed, not just the first or last of the set. EFBIG,
        // a file over the size limit, is told in the words of a full disk.
        EXPECT_EQ(told, db::file_write_notice(dir.filePath(names[too_big]), EFBIG));
        EXPECT_TRUE(told.contains(QStringLiteral(" پر است ")));
        EXPECT_EQ(folder(), earlier);
    }
    // An error of the documents themselves leaves the earlier set as well.
    EXPECT_THROW(db::write_file_set(dir.path(), names,
                                    [&](qsizetype i) -> QByteArray {
                                        if (i == 2)
                                            throw db::xml_rowset_error(QStringLiteral("bad"));
                                        return "n";
                                    }),
                 db::xml_rowset_error);
    EXPECT_EQ(folder(), earlier);
    // Lengths 1, 2 and 3 tell which index each file was made from. The listing must hold b.xml and
    // no longer the B.XML made by the rename above.
    db::write_file_set(dir.path(), names, [&](qsizetype i) { return QByteArray(1 + int(i), 'n'); });
    EXPECT_EQ(folder(), (QStringList{QStringLiteral("a.xml=n"), QStringLiteral("b.xml=nn"), QStringLiteral("c.xml=nnn")}));
}

// A file that cannot be written is told in Persian: a full disk as such,
// whatever words the system had for it ("Unknown error" at a commit).
TEST(xml_rowset_file, a_write_that_fails_says_why_in_persian) {
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("tolid.xml"));
    const QString shown = QDir::toNativeSeparators(path);
    // The notice is built from the path and the error number alone: no file is written here. Both
    // the folder and the file appear in it with the platform's own separators.
    EXPECT_EQ(db::file_write_notice(path, ENOSPC),
              QStringLiteral(" فضاي ديسك در مسير ") + folder + QStringLiteral(" پر است و فايل ") + shown +
                  QStringLiteral(" نوشته نشد ، فضاي ديسك را خالي نماييد و دوباره سعي نماييد "));
    EXPECT_EQ(db::file_write_notice(path, EACCES),
              QStringLiteral(" اجازه نوشتن در مسير ") + folder + QStringLiteral(" وجود ندارد و فايل ") + shown +
                  QStringLiteral(" نوشته نشد "));
    // With 0 there is no known reason, so the general notice names the file and asks for the path
    // and the disk to be checked.
    EXPECT_EQ(db::file_write_notice(path, 0),
              QStringLiteral(" فايل ") + shown + QStringLiteral(" نوشته نشد ، مسير و فضاي ديسك را بررسي نماييد "));
    const QString gone = dir.filePath(QStringLiteral("gone/tolid.xml"));
    try {
        db::write_xml_rowset_file(gone, sample());
        ADD_FAILURE() << "written";
    } catch (const db::xml_rowset_error& e) {
        // Shows that the system's reason, here a folder that does not exist, reaches the notice
        // through the real write.
        EXPECT_EQ(e.text(), db::file_write_notice(gone, ENOENT)) << e.what();
    }
}

TEST(xml_rowset_file, a_file_over_the_limit_is_refused_with_its_notice_before_it_is_read) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolid.xml"));
    db::write_xml_rowset_file(path, sample());
    // Grown with blanks after the document: still a readable rowset at the
    // limit, refused one byte over it.
    for (const qint64 size : {db::xml_rowset_file_limit, db::xml_rowset_file_limit + 1}) {
        {
            // ReadWrite keeps the document already in the file; WriteOnly alone would empty it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 at = f.size();
            // The file opens at position 0, so the blanks would overwrite the document without
            // this step.
            f.seek(at);
            // The first round fills up to the limit; the second finds the file at the limit and
            // adds a single blank. The rounds must run in this order.
            f.write(QByteArray(static_cast<int>(size - at), ' '));
        }
        // Measured after the inner block has closed the file, when the blanks have been written
        // out.
        ASSERT_EQ(QFileInfo(path).size(), size);
        if (size == db::xml_rowset_file_limit) {
            expect_same_rows(db::read_xml_rowset_file(path), sample());
            continue;
        }
        try {
            db::read_xml_rowset_file(path);
            ADD_FAILURE() << "read";
        } catch (const db::xml_rowset_error& e) {
            // The notice is followed by the bare file name, without the folder.
            EXPECT_EQ(e.text(), db::file_too_large_notice + QStringLiteral("tolid.xml"));
        }
    }
}
