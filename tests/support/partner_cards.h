#pragma once

#include "main_window/main_tolid.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace test_support {

// The two partner cards as stand-in windows that count their openings, and
// a main window whose card menu items grant or refuse them. The cards and
// the main window go with it.
class partner_cards {
public:
    partner_cards() {
        startup::init_forms();
        startup::to_show().person_to_show.clear();
        for (const char* name : {"FILE_real", "FILE_unreal"})
            startup::register_form(QString::fromLatin1(name), startup::form_kind::child, [this, name] {
                ++opened_[QString::fromLatin1(name)];
                auto* card = new QWidget;
                card->setObjectName(QString::fromLatin1(name));
                return card;
            });
        main_ = std::make_unique<main_window::main_tolid>();
        natural_ = main_->menu_item(QStringLiteral("menu_file_real"));
        legal_ = main_->menu_item(QStringLiteral("menu_file_unreal"));
    }
    partner_cards(const partner_cards&) = delete;
    partner_cards& operator=(const partner_cards&) = delete;
    ~partner_cards() {
        for (QWidget* form : startup::loaded_forms())
            startup::unload_form(form);
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Presses a window's card button for a natural partner (`choose(0)`)
    // and a legal one (`choose(1)`), each first refused and then granted
    // through the menu items: only a granted card opens, each time on the
    // partner chosen, and a refusal leaves the partner to show as it was.
    void expect_card_follows_rights(const std::function<void(int)>& choose, const std::function<void()>& press,
                                    const QString& natural_code, const QString& legal_code) {
        ASSERT_TRUE(natural_ && legal_);
        struct step {
            int partner;
            bool natural_granted, legal_granted;
            int natural_opened, legal_opened;
            QString shown;
        };
        const step steps[] = {{0, false, true, 0, 0, QString()},
                              {0, true, false, 1, 0, natural_code},
                              {1, true, false, 1, 0, natural_code},
                              {1, false, true, 1, 1, legal_code}};
        for (const step& s : steps) {
            grant(s.natural_granted, s.legal_granted);
            choose(s.partner);
            press();
            EXPECT_EQ(opened(QStringLiteral("FILE_real")), s.natural_opened) << s.partner << s.natural_granted;
            EXPECT_EQ(opened(QStringLiteral("FILE_unreal")), s.legal_opened) << s.partner << s.legal_granted;
            EXPECT_EQ(startup::to_show().person_to_show, s.shown) << s.partner;
        }
    }

    // Grants or refuses each card through its menu item.
    void grant(bool natural_card, bool legal_card) {
        natural_->setEnabled(natural_card);
        legal_->setEnabled(legal_card);
    }
    // How often a card ("FILE_real", "FILE_unreal") was made.
    int opened(const QString& card) const {
        const auto it = opened_.find(card);
        return it == opened_.end() ? 0 : it->second;
    }

private:
    std::unique_ptr<main_window::main_tolid> main_;
    QAction* natural_ = nullptr;
    QAction* legal_ = nullptr;
    std::map<QString, int> opened_;
};

}  // namespace test_support
