#include "support/error_log.h"
#include "platform/db/db_error.h"
#include "platform/ui/application.h"
#include "platform/ui/program_hooks.h"
#include "startup/error_report.h"
#include "startup/installation.h"

#include <QComboBox>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A form whose button fails the way a lost connection does, once.
class failing_form : public QWidget {
public:
    failing_form() {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(edit);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, this, [this] {
            ++presses;
            if (presses == 1)
                db::raise(QStringLiteral("57P01"), QStringLiteral("PostgreSQL"), QStringLiteral("connection lost"));
            edit->setText(QStringLiteral("saved"));
        });
    }
    QLineEdit* edit;
    QPushButton* ok;
    int presses = 0;
};

class application_guard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(dynamic_cast<ui::application*>(QCoreApplication::instance()), nullptr);
        ASSERT_TRUE(dir.isValid());
        old_folder = startup::installation_folder();
        startup::installation_folder() = dir.path();
        startup::set_notice_hook([this](const QString& text) { notices << text; });
        // As the program does at start: the guard's errors reach the report.
        ui::program_hooks hooks;
        hooks.report_error = [](const db::db_error& e) { startup::report_error(e); };
        ui::set_program_hooks(std::move(hooks));
    }
    void TearDown() override {
        startup::set_notice_hook({});
        startup::installation_folder() = old_folder;
    }
    // Error.txt's text: where the engine's and the program's own words go.
    static QString error_log() {
        return test_support::error_log_text();
    }
    QTemporaryDir dir;
    QString old_folder;
    QStringList notices;
};

TEST_F(application_guard, an_error_in_a_button_handler_is_reported_and_the_form_goes_on) {
    failing_form form;
    form.show();
    QTest::mouseClick(form.ok, Qt::LeftButton);
    ASSERT_EQ(notices.size(), 1);
    // Told in the user's words; the number and the engine's words in the log.
    EXPECT_EQ(notices.front(), db::session_renewed_notice(QString()));
    EXPECT_TRUE(error_log().startsWith(QStringLiteral("57P01"))) << error_log().toStdString();
    EXPECT_TRUE(error_log().contains(QStringLiteral("connection lost"))) << error_log().toStdString();
    EXPECT_TRUE(form.isVisible());
    // The next press works.
    QTest::mouseClick(form.ok, Qt::LeftButton);
    EXPECT_EQ(form.edit->text(), QStringLiteral("saved"));
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(application_guard, errors_of_keys_and_timers_are_reported_too) {
    failing_form form;
    form.show();
    form.ok->setFocus();
    QTest::keyClick(form.ok, Qt::Key_Space);
    QTimer::singleShot(0, &form, [] { throw std::logic_error("timer handler failed"); });
    QTest::qWait(20);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices.at(0), db::session_renewed_notice(QString()));
    EXPECT_TRUE(notices.at(1).startsWith(startup::error_sentence));
    // The words of each stay in the error log, the last one's there now.
    EXPECT_TRUE(error_log().contains(QStringLiteral("timer handler failed"))) << error_log().toStdString();
    EXPECT_TRUE(form.isVisible());
}

// A typed prefix of an entry stays as typed in every editable drop-down the
// program shows, whether it was editable when shown or made so later, and
// leaving the box keeps it.
TEST(application_drop_downs, a_typed_prefix_is_never_completed_into_an_entry) {
    struct typed_case {
        const char* typed;
        bool editable_before_shown;
    };
    const typed_case cases[] = {{"شلو", true}, {"0", true}, {"شلو", false}, {"0", false}};
    for (const typed_case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString() + (c.editable_before_shown ? " editable when shown" : " made editable later"));
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* box = new QComboBox(&form);
        box->addItems({QStringLiteral("شلوار"), QStringLiteral("001"), QStringLiteral("پيراهن")});
        auto* next = new QLineEdit(&form);
        layout->addWidget(box);
        layout->addWidget(next);
        if (c.editable_before_shown)
            box->setEditable(true);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        if (!c.editable_before_shown)
            box->setEditable(true);
        EXPECT_EQ(box->completer(), nullptr);
        box->setFocus();
        box->lineEdit()->clear();
        // Key by key, each key carrying its letter, Persian ones included.
        for (const QChar letter : typed)
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key(letter.toUpper().unicode()), QString(letter),
                                Qt::NoModifier);
        EXPECT_EQ(box->currentText(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(box->currentText(), typed);
        EXPECT_EQ(box->count(), 3);
    }
}

}  // namespace

namespace {

// Qt's own dialogs speak Persian: a message box's standard buttons from the
// system's Qt translations, which the application object loads.
TEST(platform_ui_translations, qt_s_own_buttons_speak_persian) {
    if (QTranslator probe; !probe.load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                           !probe.load(QStringLiteral("qtbase_fa"), QStringLiteral("/usr/share/qt6/translations")))
        GTEST_SKIP() << "Qt's translations are not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    for (const auto standard : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
        const QString text = box.button(standard)->text();
        bool persian = false;
        for (const QChar c : text)
            persian = persian || (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF);
        EXPECT_TRUE(persian) << text.toStdString();
    }
}

}  // namespace
