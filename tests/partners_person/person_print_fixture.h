#pragma once

#include "main_window/print/print_dispatch.h"
#include "partners/finder/finder_panel.h"
#include "partners/person/person_card.h"
#include "partners/person/person_reports.h"
#include "platform/report/layout.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "support/preview_texts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

// What the print tests of both person cards share: printing through a
// second connection, the card's list filled with codes, and the comment
// dialog answered while it is open.
namespace partners_testing {

inline void start_person_printing(std::unique_ptr<db::connection> conn, const QString& folder) {
    db::install_shared(std::move(conn));
    auto& s = startup::login_state_mut();
    s.layout_print_folder = folder + QStringLiteral("/print");
    s.fiscal_year = QStringLiteral("1403");
    QDir().mkpath(s.layout_print_folder);
    startup::current_page_setup() = startup::page_setup{};
    partners::register_person_reports();
}

inline void stop_person_printing() {
    test_support::close_previews();
    db::install_shared(nullptr);
}

// The list grid holding these codes, the other cells empty.
inline void list_codes(partners::person_card& f, const QStringList& codes) {
    const int serial = f.SSDBGrid3->column_of(QStringLiteral("serial"));
    std::vector<QStringList> rows;
    for (const QString& code : codes) {
        QStringList row(f.SSDBGrid3->grid_columns().size(), QString());
        row[serial] = code;
        rows.push_back(row);
    }
    f.SSDBGrid3->set_rows(rows);
}

// The comment dialog, once it shows, gets `text` typed and is closed by
// `ok` (keep) or `anseraf`; then the card's print prelude runs.
inline void answer_comment(partners::person_card& f, const QString& text, bool keep) {
    QTimer::singleShot(0, [text, keep] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(text);
        d->findChild<QPushButton*>(keep ? QStringLiteral("ok") : QStringLiteral("anseraf"))->click();
    });
    main_window::print::run_print_prelude(f);
}

// The layouts the print button chooses for the card now.
inline QStringList chosen(partners::person_card& f) {
    return main_window::print::choose_layouts(f.objectName(), main_window::print::state_of(f));
}

// The headings of a layout's page header, right to left.
inline QStringList page_headings(const report::layout& l) {
    QStringList out;
    for (const report::control& c : l.page_header.controls)
        if (c.name.startsWith(QLatin1String("h_")))
            out << c.text;
    return out;
}

}  // namespace partners_testing
