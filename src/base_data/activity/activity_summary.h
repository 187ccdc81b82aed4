#pragma once

#include "base_data/activity/activity_logic.h"
#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ui {
class data_combo;
class date_box;
class item_grid;
}

// The activity summary kit: one subject (a centre, a project, a partner)
// picked from the main window's cached list, a period, and one tab per kind
// of document. Each press of the calculate button reads the tab in front
// only (the others keep what they showed), reloads its grid's layout file
// and fills its rows and totals. A window says only how it differs: its
// tabs as rows of a table, and what a tab's calculation reads.
//
//     class projeh_amal : public activity::activity_summary {
//         activity::tab_result query(int tab, const QString& code) override;
//     };
namespace activity {

struct column_def {
    const char* name;   // the column's name (and its name in the layout file)
    const char* bound;  // the result column it shows
    const char16_t* caption;
    bool hidden = false;  // in the layout (and its file), not shown
};

struct tab_def {
    const char16_t* caption;
    const char* grid;  // its name gives the number of the layout file
    std::vector<column_def> columns;
    std::vector<const char*> totals;  // total labels, left to right
    bool banded = false;              // lines of even document numbers tinted
    bool totals_blank = false;        // the labels show nothing (not "0") at load
};

// The subject box: which cached list of the main window feeds it, and which
// of the list's columns it offers (the second is the one shown; the first is
// the code every search uses).
struct subject_def {
    QString name;  // objectName of the box
    QString list;  // the cached list
    std::vector<int> list_columns;
    QStringList captions;
    QString no_subject;  // the notice when the box is empty
};

// The tab whose two columns switch between names and codes (SSCommand2).
struct account_switch_def {
    int tab = -1;
    int first_column = 0;  // counted from 0 in the design layout
    std::array<column_def, 2> codes;
    std::array<column_def, 2> names;
};

struct summary_def {
    QString form;  // objectName and layout file stem
    QString caption;
    subject_def subject;
    std::vector<tab_def> tabs;
    account_switch_def accounts;
};

class activity_summary : public QWidget {
public:
    activity_summary(summary_def def, db::connection* conn, browse::prompts ask, QWidget* parent);

    ui::data_combo* subject_list;
    ui::date_box* mdate1;
    ui::date_box* mdate2;
    QPushButton* SSCommand1;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* m_calc;
    QTabWidget* SSTab1;
    std::vector<ui::item_grid*> grids;
    // The total labels of each tab, left to right as the grid's columns.
    std::vector<std::vector<QLabel*>> totals;

    // The code of the subject chosen; empty when none.
    QString chosen_code() const;
    // Chooses the subject by its code from the list.
    bool choose(const QString& code);
    // The calculate button.
    void calc();
    // Whether the account columns show the codes.
    bool showing_codes() const { return codes_; }
    // The last calculation's rows of a tab (empty before any).
    const db::row_set& rows_of(int tab) const { return rows_[tab]; }
    const summary_def& definition() const { return def_; }

protected:
    // What the tab reads for the subject `code` over the period in the boxes.
    virtual tab_result query(int tab, const QString& code) = 0;
    // Told after a tab was calculated and shown.
    virtual void calculated(int /*tab*/, const tab_result& /*result*/) {}
    // Told when another subject is chosen in the box.
    virtual void subject_changed() {}
    // Whether the tab is read by the calculate button (a tab the window fills
    // itself is not).
    virtual bool calculable(int /*tab*/) const { return true; }
    // Finishes the load: layout files, the default period. Call it at the end
    // of the window's constructor, once its own controls exist.
    void load();

    // The row of controls under a tab's grid (totals, check boxes...).
    QHBoxLayout* bar(int tab) const { return bars_[tab]; }
    // A check box on the tab's bar that shows or hides the grid's column
    // `field` (with its width in twips when shown, 0 to keep it), starting
    // ticked or not with the column shown or hidden to match.
    QCheckBox* column_box(int tab, const QString& name, const QString& caption, const QString& field,
                          int width_twips, bool ticked);
    // A cell of the row last chosen in the box, by list_columns' order;
    // empty before any choice.
    QString chosen_cell(int column) const;
    db::connection& conn() const;
    static int company();
    void report_error(const db::db_error& error) const;
    browse::prompts ask_;

private:
    void build();
    // The account columns show what the switch's mode says when `by_mode`,
    // otherwise what the layout binds.
    void fill(int tab, const db::row_set& rows, bool by_mode);
    void tint(int tab);
    void toggle_accounts();

    summary_def def_;
    db::connection* conn_;
    int chosen_ = -1;
    bool codes_ = false;
    std::vector<QHBoxLayout*> bars_;
    std::vector<db::row_set> rows_;
};

}  // namespace activity
