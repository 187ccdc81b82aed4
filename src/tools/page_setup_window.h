#pragma once

#include "platform/db/record_stamp.h"

#include "startup/report_setup.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class connection;
}

namespace tools {

// Rows of any company with a margin outside 0 to 999 are dropped: no margin
// box can hold such a value, so only a damaged row has one.
void delete_bad_margin_rows(db::connection& conn);

// The company's own row of a report name (letter case ignored), if any.
std::optional<startup::page_setup> page_setup_row(db::connection& conn, int company, const QString& report_name);

// What the window shows for a report name (empty: the general set-up): the
// state message and the set-up; a row that does not exist leaves `current`.
struct page_setup_view {
    QString state_text;
    startup::page_setup setup;
};
page_setup_view page_setup_to_show(db::connection& conn, int company, const QString& report_name,
                                   const startup::page_setup& current);

// A number box's value: the number at the start of the text (0 when none; a
// comma ends it), halves to the even neighbour, negatives made 0, and held
// within 16 bits.
std::int16_t box_value(const QString& text);
// Whether a paper height or width box's number is one the set-up can keep.
bool paper_length_fits(const QString& text);

// Replaces the company's row of the report name ("main" when empty) in one
// transaction. Throws db_exception, after which the old row stays.
void save_page_setup(db::connection& conn, int company, const QString& report_name, const startup::page_setup& s);
// What the save replaces, as statements for a stamp of it: the company's
// row of the report name ("main" when empty).
std::vector<db::sent_statement> page_setup_stamp_reads(db::connection& conn, int company, const QString& report_name);
// The same save held, under the set-up's write lock, against the stamp of
// the row as the window read it: a row changed (or made, or deleted)
// elsewhere since is left as it stands and the answer says so; otherwise
// `read` becomes the stamp of the row as written.
db::stamp_check save_page_setup(db::connection& conn, int company, const QString& report_name,
                                const startup::page_setup& s, db::record_stamp& read);

// Deletes the report's layout file from the folder (letter case ignored);
// false when there is no report name or no such file.
bool delete_layout_file(const QString& folder, const QString& report_name);

// The name of the active child window of the main window when it is a report
// preview (its name ends in "REP", letter case ignored), else empty.
QString active_report_layout();

// The page set-up window: the set-up of the report previewed in the active
// child window when it opened, else the general set-up.
class printer_driver : public QWidget {
public:
    explicit printer_driver(QWidget* parent = nullptr);

    QLabel* form_name;
    QLabel* Label8;
    QRadioButton* ssOption1;  // portrait
    QRadioButton* ssOption2;  // landscape
    QLabel* SSPanel1;
    QComboBox* list_paper_size;
    QLineEdit* m_height;
    QLineEdit* m_width;
    QLineEdit* m_top_margin;
    QLineEdit* m_bottom_margin;
    QLineEdit* m_right_margin;
    QLineEdit* m_left_margin;
    QCheckBox* m_print_date_time;
    QPushButton* SSDBCommand1;
    QLabel* Label9;
    QPushButton* ok;
    QPushButton* anseraf;

    QString report_name() const;
    // The screen as a page set-up (print_date_off from the check box).
    startup::page_setup screen_setup() const;
    void show_setup(const startup::page_setup& s);
    // Asks, then saves and closes; false when declined or failed.
    bool save();
    void delete_layout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void show_orientation();
    void close_form();
    // Reads the stamp of the row a save replaces, then what the window shows.
    void read_setup();

    // The row a save replaces, as the window last read or wrote it.
    db::record_stamp stamp_;
};

}  // namespace tools
