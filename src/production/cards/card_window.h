#pragma once

#include <functional>

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/data_combo.h"
#include "production/cards/card_document.h"
#include "production/formulas/record_form.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class background_work;
class date_box;
class item_grid;
}  // namespace ui

namespace production {

// A drop-down picker of the card header: besides the text it shows, it
// remembers the code of the row last picked (or loaded with the card); a
// picker left blank forgets both.
class card_picker : public ui::data_combo {
public:
    card_picker(const QString& name, const QStringList& captions, int shown_column, int code_column,
                QWidget* parent = nullptr);
    QString code() const { return currentText().trimmed().isEmpty() ? QString() : code_; }
    void set_entry(const QString& code, const QString& text);

    // With it on, F9 narrows the list to the rows whose shown text holds each
    // of the first three words typed (apostrophes dropped); F9 on a blank
    // text, a choice or the closing of the list shows every row again.
    void set_narrowing(bool on) { narrowing_ = on; }
    bool row_shown(int row) const;

    void hidePopup() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show_rows(const std::function<bool(const QString&)>& keep);

    int code_column_;
    QString code_;
    bool narrowing_ = false;
};

// The production card form "كارت توليد & توليد": one card at a time on the
// first tab (header, the material lines it copies from the product's
// formula with the lines added on the card, the review marks), every card of
// the company on the second. A user without the production update right can
// only look.
class tolid_generate : public QWidget, private card_view {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit tolid_generate(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                            QWidget* parent = nullptr);
    ~tolid_generate() override;
    using QWidget::show;

    browse::browse_controller& controller() { return *controller_; }
    card_document& document() { return *doc_; }

    QTabWidget* SSTab1 = nullptr;
    QLineEdit *mserial = nullptr, *mtolid = nullptr, *mfind_sanad = nullptr, *mquantity = nullptr, *mpert = nullptr;
    QLineEdit *mlot_number = nullptr, *mprogram = nullptr, *mdescription = nullptr, *mdarsad = nullptr;
    QLineEdit *mstandard = nullptr, *mtamam = nullptr;
    QPlainTextEdit* mattach = nullptr;
    ui::date_box *MDATE = nullptr, *mexpire_date = nullptr;
    card_picker *part_list = nullptr, *stock_list = nullptr, *stock_pert_list = nullptr, *center_list = nullptr,
                *projeh_list = nullptr, *machine_list = nullptr, *gharar_list = nullptr;
    QComboBox* doreh_list = nullptr;
    QCheckBox *mbatel = nullptr, *mcontrol_red = nullptr, *mcontrol_green = nullptr, *Check1 = nullptr,
              *Check2 = nullptr;
    QPushButton *final = nullptr, *SSCommand5 = nullptr, *m_exit = nullptr;
    ui::item_grid* SSDBGrid1 = nullptr;  // the card's material lines
    ui::item_grid* SSDBGrid4 = nullptr;  // every card of the company
    record_form record;
    QPushButton *&m_first = record.buttons.m_first, *&m_pre = record.buttons.m_pre, *&m_next = record.buttons.m_next,
                *&m_last = record.buttons.m_last;
    QPushButton *&m_append = record.buttons.m_append, *&m_update = record.buttons.m_update,
                *&m_cancel = record.buttons.m_cancel, *&m_delete = record.buttons.m_delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // card_view
    card_screen gather() const override;
    void show(const card_screen& card) override;
    void show_head(const card_screen& card) override;
    void clear() override;
    void begin_new() override;
    void focus(const QString& control) override;

    db::connection& conn() const;
    void build();
    void build_header(QWidget* page);
    void build_lines(QWidget* page);
    void bind_pickers();
    // Every card of the company read again into the list page, beside the
    // window; refresh_list() waits for it (the window drawn meanwhile, what
    // the user types kept for after), start_list() does not.
    void start_list();
    void refresh_list();
    void wait_for_list();
    void set_fields_enabled(bool on);
    void show_lines(const std::vector<card_line>& lines);
    void line_changed(int row, int column);
    // The formula's lines for the product and quantity on screen, with the
    // lines added on the card after them.
    void preview_lines();
    void open_find_box();
    void leave_find_box();
    void open_product();

    db::connection* conn_;
    browse::prompts ask_;
    std::unique_ptr<card_document> doc_;
    std::unique_ptr<browse::browse_controller> controller_;
    browse::list_page pages_{9};
    bool filling_ = false;
    // The list page's read; last, so that it stops before the widgets its
    // steps fill go.
    std::unique_ptr<ui::background_work> listing_;
};

}  // namespace production
