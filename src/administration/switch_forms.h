#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace administration {

// Switching the active company of the current fiscal year.
class company_change : public QDialog {
public:
    explicit company_change(QWidget* parent = nullptr);
    QComboBox* list_company;
    QLineEdit* mpassword;
    QPushButton* ok;
    QPushButton* anseraf;
    QLineEdit* mcompany_old;

    void press_ok();
    // The check when the focus leaves the company list; false refuses it.
    bool check_company();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Changing the fiscal year, and the company with it.
class new_daftar : public QDialog {
public:
    explicit new_daftar(QWidget* parent = nullptr);
    QComboBox* mnew_year;
    QLineEdit* mpassword;
    QComboBox* list_company;
    QPushButton* ok;
    QPushButton* anseraf;
    QLineEdit* mactive_company_name;
    QLineEdit* mactive_year;

    void fill_companies_of_year();
    void press_ok();
    bool check_company();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The year the company list was filled from; empty for the current one.
    QString companies_year_;
};

inline const QString company_change_caption = QStringLiteral(" تغيير شركت فعال & امكانات");
inline const QString new_daftar_caption = QStringLiteral("فرم تغيير سال مالي & امكانات");

// The active company's name in the shared database (trimmed).
QString current_company_name();

// Whether a company list's typed text names one of its entries (that entry
// then becomes the current one); otherwise shows the invalid-entry notice
// and keeps the focus in the list. An empty text passes.
bool list_text_is_entry(QComboBox* box);

// Makes both forms known to show_form (both modal).
void register_administration_forms();

}  // namespace administration
