#pragma once

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class connection;
}

namespace production_reports {

inline const QString daily_hub_caption = QStringLiteral("شركت توليد سيم و كابل گلوار");

// The wire-and-cable hub tolid_report_gelvar: one data-entry leaf that opens
// the daily production sheet and six report leaves that open the daily
// reports for a user who holds the report's right.
class tolid_report_gelvar : public QWidget {
public:
    // Reads through `conn`, or through the shared connection when nullptr.
    explicit tolid_report_gelvar(db::connection* conn = nullptr, QWidget* parent = nullptr);

    QTreeWidget* TreeView1;

    // A click on a node: marks a leaf used, then opens what it names.
    void node_clicked(QTreeWidgetItem* node);
    // The node of a text; nullptr when there is none.
    QTreeWidgetItem* node(const QString& text) const;

private:
    db::connection& conn() const;
    db::connection* conn_;
};

}  // namespace production_reports
