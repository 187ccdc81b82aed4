#pragma once

#include "automation/secretary/day_sheet_logic.h"
#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace automation {

class month_calendar;

// One of the four day sheets of the secretary: the month calendar, the day
// list of the chosen day and the save that rewrites that day's entries of
// the sheet's kind.
class day_sheet : public QWidget {
public:
    day_sheet(const day_kind& kind, db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
              QWidget* parent = nullptr);

    month_calendar* calendar;
    ui::item_grid* SSDBGrid2;
    QPushButton* m_update;
    QPushButton* mperson;
    QPushButton* SSCommand1;  // the subject list; on the incoming calls only

    const day_kind& kind() const { return kind_; }
    // The day whose entries the list shows; empty while none is.
    const QString& shown_date() const { return loaded_.date; }
    const QStringList& subjects() const { return subjects_; }

    void load_day(const QString& date);
    void save();
    void show_partner_card();
    void show_subject_list();
    // F9: narrows the partner list to the names containing the current row's
    // name; an empty name shows every partner again.
    void narrow_partners();
    // The partners the name drop-down offers now: name, code, kind.
    std::vector<QStringList> partner_rows();
    std::vector<QStringList> project_rows();

private:
    db::connection& conn() const;
    void empty_list();
    void apply_rights();
    QString check_cell(int row, int column, const QString& text);
    void cell_changed(int row, int column);

    const day_kind& kind_;
    db::connection* conn_;
    browse::prompts ask_;
    loaded_day loaded_;
    QStringList subjects_;
    QString partner_filter_;
    // The name cell's code and kind before an edit: a typed change of a
    // chosen partner's name keeps them.
    QString code_before_, kind_before_;
};

}  // namespace automation
