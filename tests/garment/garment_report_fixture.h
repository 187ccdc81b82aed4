#pragma once
#include <QComboBox>
#include <QAbstractItemView>

#include "production_reports/fixture.h"

#include "garment/area/garment_area.h"
#include "main_window/print/print_dispatch.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <utility>

// The report fixture's main window over the garment tables and windows.
class garment_report_test : public production_reports_test {
protected:
    // The garment tables and windows, the products `parts` (each its code as
    // its name) and the workers (code, name) of family "خانواده".
    void put_garment(std::initializer_list<const char*> parts,
                     std::initializer_list<std::pair<const char*, const char*>> workers) {
        add_part_tables();
        schema::catalogue cat;
        garment::declare_garment_tables(cat);
        schema::ensure_schema(conn(), cat);
        garment::register_garment_forms();
        for (const char* p : parts)
            part(1, p, p, "T1", "B1");
        for (const auto& [code, name] : workers)
            conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) "
                                       "VALUES (1, ?, 'خانواده', ?, 1)"),
                        {QString::fromUtf8(name), QString::fromLatin1(code)});
    }

    // The user picks the entry showing `text` from a filter list: the list
    // dropped down and the entry clicked.
    static void pick(QComboBox* box, const QString& text) {
        box->showPopup();
        QTest::qWait(20);
        QAbstractItemView* view = box->view();
        for (int r = 0; r < box->model()->rowCount(); ++r) {
            const QModelIndex at = box->model()->index(r, box->modelColumn());
            if (at.data().toString() != text)
                continue;
            view->scrollTo(at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
            QTest::qWait(20);
            return;
        }
        box->hidePopup();
        ADD_FAILURE() << "no entry " << text.toStdString() << " in " << box->objectName().toStdString();
    }
    QString label(ui::report_form& form, const char* name) { return form.total_label(QString::fromLatin1(name))->text(); }
    // The calculate button clicked; no failure reported.
    void compute(ui::report_form& form) {
        QTest::mouseClick(form.m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
    // The print button's one layout for the form, previewed.
    const report::rendered_document& print(ui::report_form& form, const QString& layout) {
        namespace print = main_window::print;
        EXPECT_EQ(print::choose_layouts(form.objectName(), print::state_of(form)), QStringList{layout});
        EXPECT_TRUE(print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        return last_preview()->document();
    }
};
