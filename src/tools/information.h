#pragma once

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tools {

// The service code that shows the maintenance tools, and the address of the
// remote-support tool: settings of the installation ([maintenance] in
// tolid.ini), never built into the program. Empty: the tools stay hidden,
// the download does nothing.
QString service_code_setting();
QString remote_support_setting();

// The keyboard probe's verdict on what the Persian layout's ";" key typed
// into the probe box: an Arabic kaf (U+0643) means the Arabic-compatible
// keyboard driver is installed, a keheh (U+06A9) that it is not; anything
// else says nothing.
std::optional<QString> keyboard_probe_notice(const QString& typed);

// The system information window: how the installation is connected and
// configured, the user's zoom and the year's first weekday, and the
// maintenance tools.
class information : public QWidget {
public:
    explicit information(QWidget* parent = nullptr);
    ~information() override;

    QTabWidget* SSTab1;
    QLabel* Label8;
    QPushButton* ansaraf;
    QLineEdit* farsi_saz;
    // "اطلاعات كاربري"
    QLineEdit* mserver;
    QLineEdit* mtimeout;
    QLineEdit* mcarbar;
    QLineEdit* mcompany;
    QLineEdit* mcompany_code;
    QLineEdit* mdatabase;
    QLineEdit* mversion;
    QComboBox* mweek;
    QPushButton* SSDBCommand1;
    // "مسيرهاي پيش فرض"
    QLineEdit* mlayout_report;
    QLineEdit* mlayout_print;
    QLineEdit* mbackup_place;
    QLineEdit* mexport_place;
    QComboBox* mzarib_resize;
    QLineEdit* mtoday;
    QPushButton* SSDBCommand11;
    // "اطلاعات شركتي"
    QPushButton* SSDBCommand2;
    QLineEdit* mservice_code;
    QPushButton* SSDBCommand5;
    QPushButton* SSDBCommand10;
    QPushButton* SSDBCommand12;
    QPushButton* SSDBCommand9;
    QPushButton* SSDBCommand6;
    QPushButton* SSDBCommand7;
    QPushButton* SSDBCommand13;
    QPushButton* SSDBCommand8;
    QPushButton* build_rowguid;
    QPushButton* delete_rowguid;
    QPushButton* sale_move;
    QPushButton* SSCommand1;
    QPlainTextEdit* text_sql;

    // True once the service code was entered.
    bool tools_shown() const { return tools_shown_; }
    void check_service_code();

    void save_week();
    void delete_grid_layouts();
    void install_help_database();
    void upgrade_database();
    void letters(int which);  // 6, 7 or 13, as the buttons
    void row_guids(bool build);
    void move_sales();  // sale_move
    // SSDBCommand8: the probe box emptied and focused; the first key typed
    // into it gives the verdict.
    void start_keyboard_probe();
    bool probing() const { return probing_; }
    void run_statement();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fill();
    void show_tools(bool on);
    void save_zoom_on_close();
    bool closing_saved_ = false;
    bool tools_shown_ = false;
    bool probing_ = false;
};

}  // namespace tools
