#pragma once

#include "person_card_fixture.h"

#include "partners/partners_area.h"
#include "startup/forms/show_form.h"

#include <QMainWindow>
#include <QMdiArea>

namespace partners_testing {

// The card fixture with a main window whose area show_form opens the cards
// in, as the menu does, and the standard prompts recorded in `said`.
class card_window_test : public partners_person_card {
protected:
    void SetUp() override {
        partners_person_card::SetUp();
        db::install_shared(second_connection());
        window_ = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea(window_.get());
        window_->setCentralWidget(area);
        window_->resize(1400, 900);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        startup::init_forms();
        register_partners_forms();
        startup::set_mdi_area(area);
        kept_prompts_ = browse::prompts::standard();
        browse::set_standard_prompts(said.prompts());
        // A modal form opened by the card is recorded, never waited for.
        kept_runner_ = startup::set_modal_runner([this](QWidget* form) { modal << form->objectName(); });
    }
    void TearDown() override {
        startup::set_modal_runner(kept_runner_);
        for (QWidget* form : startup::loaded_forms())
            startup::unload_form(form);
        startup::set_mdi_area(nullptr);
        window_.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        browse::set_standard_prompts(kept_prompts_);
        db::install_shared(nullptr);
        partners_person_card::TearDown();
    }
    // Opens the card `form` through show_form, as its menu item does.
    template <class card>
    card* open_card(const QString& form) {
        startup::show_form(form);
        QCoreApplication::processEvents();
        return startup::loaded_form_as<card>(form);
    }
    // Types a Latin text into a box as the user does: a click into it, then
    // the keys.
    static void type_into(QWidget* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
    }
    QStringList modal;
    qint64 persons() { return count(QStringLiteral("SELECT count(*) FROM file_person")); }

private:
    std::unique_ptr<QMainWindow> window_;
    browse::prompts kept_prompts_;
    startup::modal_runner kept_runner_;
};

}  // namespace partners_testing
