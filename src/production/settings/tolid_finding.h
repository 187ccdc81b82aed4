#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/settings/account_dropdown.h"

#include <QWidget>
#include <array>
#include <memory>

class QPushButton;
class QTabWidget;

namespace ui {
class item_grid;
}

namespace production {

// The account finding window `tolid_finding`: one tab per purpose 6 to 12,
// each a grid of accounts (code, name) picked with the account drop-downs,
// an OK button that stores that tab's purpose only, and a cancel button
// that closes the window. Storing needs the production update right.
class tolid_finding : public QWidget {
public:
    explicit tolid_finding(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                           QWidget* parent = nullptr);
    ~tolid_finding() override;

    static constexpr int tab_count = 7;
    QTabWidget* SSTab1;
    std::array<ui::item_grid*, tab_count> grids{};   // ssdbgrid1, SSDBGrid2 ... SSDBGrid7
    std::array<QPushButton*, tab_count> oks{};       // ok1 ... ok7
    std::array<QPushButton*, tab_count> cancels{};   // ansaraf1 ... ansaraf7

    // The purpose a tab stores: tab 0 purpose 6 ... tab 6 purpose 12.
    static int purpose_of(int tab) { return first_finding_purpose + tab; }
    std::vector<finding_row> grid_rows(int tab) const;

protected:

private:
    void load();
    void save(int tab);
    void apply_rights();
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
    std::unique_ptr<account_lists> lists_;
};

}  // namespace production
