// The person card's list tab: the finder's search and the bulk actions on the listed persons.
#include "partners/person/person_card.h"
#include "partners/person/card_parts.h"

#include "partners/person/person_handover.h"
#include "partners/person/person_phone_files.h"
#include "users/label_rights.h"

#include "partners/finder/finder_panel.h"
#include "partners/finder/form_boxes.h"
#include "partners/finder/person_search.h"
#include "partners/person/person_collection.h"
#include "partners/person/person_attachments.h"
#include "partners/person/person_pages.h"
#include "partners/person/person_phones.h"

#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_pane.h"
#include "platform/imaging/image_view.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/zoom.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace partners {

using namespace card_parts;

QStringList person_card::listed_codes() const {
    QStringList codes;
    const int rows = SSDBGrid3->data_row_count();
    const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
    codes.reserve(rows);
    for (int i = 0; i < rows; ++i)
        codes << SSDBGrid3->cell(i, column).trimmed();
    return codes;
}

void person_card::search() {
    reported([this] {
        QStringList names;
        for (int i = 1; i <= index_columns; ++i) {
            const QTableWidgetItem* caption =
                SSDBGrid3->horizontalHeaderItem(SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i)));
            names << (caption ? caption->text().trimmed() : QString());
        }
        // A long list shows its first screenful at once, then fills up.
        const std::vector<QStringList> rows = finder::find_persons(
            conn(), SSPanel5->criteria(), kind_.family->no_person, names, company(), list_fields_, first_list_page,
            [this](const std::vector<QStringList>& first) {
                SSDBGrid3->set_rows(first);
                SSDBGrid3->repaint();
            });
        SSDBGrid3->set_rows(rows);
        if (!rows.empty())
            SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("serial")));
    });
}

void person_card::clear_search() {
    SSDBGrid3->clear_rows();
    const QString layout = ui::grid_layout_path(kind_.layout_name, 3);
    if (!layout.isEmpty() && QFileInfo::exists(layout))
        SSDBGrid3->load_layout(layout);
    show_index_columns();
    SSPanel5->clear();
    tabag->setChecked(true);
    for (QCheckBox* b : {city, post, memail})
        b->setChecked(false);
}

void person_card::list_to_collection() {
    const QStringList codes = listed_codes();
    if (codes.isEmpty())
        return;
    if (!ask_.ask || !ask_.ask(joined_notice({collection_question, collection_question_more})))
        return;
    reported([this, &codes] {
        make_collection(conn(), codes, kind_.family->no_person, company());
        if (SSDBGrid3->data_row_count() > 0)
            SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("serial")));
        if (ask_.short_notice)
            ask_.short_notice(saved_notice);
    });
}

void person_card::agent_to_list() {
    const QStringList codes = listed_codes();
    if (codes.isEmpty()) {
        if (ask_.notice)
            ask_.notice(no_persons_listed);
        return;
    }
    const QString name = person_sale_list2->currentText().trimmed();
    if (name.isEmpty()) {
        if (ask_.notice)
            ask_.notice(no_agent_chosen);
        person_sale_list2->setFocus();
        return;
    }
    int row = person_sale_list2->chosen_row();
    if (row < 0 || person_sale_list2->cell(row, 2).trimmed() != name)
        row = person_sale_list2->row_of(name);
    // A name the list does not hold names no agent.
    if (row < 0) {
        if (ask_.notice)
            ask_.notice(no_agent_chosen);
        person_sale_list2->setFocus();
        return;
    }
    const QString agent = person_sale_list2->cell(row, 0).trimmed();
    if (!ask_.ask || !ask_.ask(joined_notice({agent_question, sure_question})))
        return;
    if (!ask_.ask(joined_notice({agent_question_again, sure_question})))
        return;
    reported([this, &codes, &agent] {
        finder::set_sales_agent(conn(), codes, agent, kind_.family->no_person, company());
        if (ask_.short_notice)
            ask_.short_notice(recorded_notice);
    });
}

}  // namespace partners
