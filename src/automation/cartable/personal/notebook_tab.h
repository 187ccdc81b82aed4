#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace db {
class connection;
}
namespace automation {
class month_calendar;
}

namespace cartable::personal {

// The cartable's notebook page ("ياداشت روزانه"): the Persian month
// calendar of the fiscal year; the note of the day picked there with its
// reminder flag "هشدار داده شود", and the save that replaces that day's note.
// Only the user's own notes are read or written.
class notebook_tab : public QWidget {
public:
    notebook_tab(db::connection* conn, browse::prompts ask, QWidget* parent = nullptr);

    // The page became the cartable's current page: today's cell chosen.
    void shown();
    // Every activation of the cartable.
    void activated();
    // The save button m_update1.
    void save();

    automation::month_calendar* calendar;
    QPlainTextEdit* mattach;
    QCheckBox* malarm;
    QPushButton* m_update1;

private:
    db::connection& conn() const;
    void load_day(const QString& date);

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace cartable::personal
