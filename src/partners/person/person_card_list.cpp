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
#include "platform/ui/report/background_rows.h"
#include "platform/db/row_set.h"
#include <QProgressBar>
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

// The codes come in row order, trimmed, from the rows the grid holds at this moment. While the
// background fill runs, that is only part of the result, so the bulk actions ask list_whole()
// first when rows are listed.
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
    // The fill of an earlier search is ended before the new one asks anything, so that its rows do
    // not land among the new ones.
    list_fill_->stop();
    list_progress->setVisible(false);
    list_cancel->setVisible(false);
    reported([this] {
        QStringList names;
        // The captions are gathered by number, shakhes1 first. A column without a header item
        // still adds an empty text, so names[i - 1] belongs to index i whatever is missing.
        for (int i = 1; i <= index_columns; ++i) {
            const QTableWidgetItem* caption =
                SSDBGrid3->horizontalHeaderItem(SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i)));
            names << (caption ? caption->text().trimmed() : QString());
        }
        // A long list shows its first screenful at once on the list tab;
        // the rest is read in the background while the card answers.
        const finder::person_criteria criteria = SSPanel5->criteria();
        const int no_person = kind_.family->no_person;
        const finder::bound_statement first =
            finder::person_search(criteria, no_person, names, company(), {QString(), first_list_page}, conn().kind());
        const db::row_set found = conn().query(first.sql, first.values);
        SSDBGrid3->set_rows(finder::list_rows(found, list_fields_));
        if (SSDBGrid3->data_row_count() > 0)
            SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("serial")));
        // While a new partner is being entered the list is filled but the tab stays where it is.
        // showing_search_ is up only during the tab change, marking it as the search's own.
        if (!is_new_) {
            showing_search_ = true;
            SSTab1->setCurrentIndex(2);
            showing_search_ = false;
        }
        // A page that is not full is the whole result. One row fewer than first_list_page ends
        // here; exactly first_list_page rows start the background read, even if it then finds
        // nothing more.
        if (found.record_count() < first_list_page)
            return;
        // The bar is shown at its start, and turns busy as the rest is read.
        list_progress->setRange(0, 1);
        list_progress->setValue(0);
        list_progress->setVisible(true);
        list_cancel->setVisible(true);
        // The background read gets copies of plain values and a connection of its own. Its lambda
        // does not capture the card, so it must not be given widgets or conn() to work with.
        const int company_number = company();
        const QStringList fields = list_fields_;
        // The rest continues after the last code of the first page, so this must come from the
        // same rows that were put on the grid.
        const QString after = finder::last_code(found);
        // The rest starts once the first screen is drawn.
        list_fill_->start_after_drawing(conn(), [criteria, no_person, names, company_number, fields, after](db::connection& own, const ui::background_rows::page_sink& give) {
            finder::read_rest(own, criteria, no_person, names, company_number, fields, after, list_fill_page, give);
        });
    });
}

bool person_card::list_filling() const { return list_fill_->running(); }

void person_card::cancel_list_fill() {
    list_fill_->stop();
    list_progress->setVisible(false);
    list_cancel->setVisible(false);
}

// A failure is thrown again inside reported(), so it is handled like an error in the card's direct
// work. An end without an exception, complete or not, only hides the bar and the cancel button.
void person_card::fill_ended(bool complete, std::exception_ptr failure) {
    list_progress->setVisible(false);
    list_cancel->setVisible(false);
    if (!complete && failure)
        reported([failure] { std::rethrow_exception(failure); });
}

// The bulk actions go on only when this returns true. It looks at the running fill, not at the
// number of rows, and tells the user when it refuses.
bool person_card::list_whole() {
    if (!list_filling())
        return true;
    if (ask_.notice)
        ask_.notice(list_filling_notice);
    return false;
}

void person_card::clear_search() {
    // The fill ends before the rows are cleared; a page arriving later would put rows back on the
    // emptied grid.
    cancel_list_fill();
    SSDBGrid3->clear_rows();
    const QString layout = ui::grid_layout_path(kind_.layout_name, 3);
    if (!layout.isEmpty() && QFileInfo::exists(layout))
        SSDBGrid3->load_layout(layout);
    // This follows the loading of the layout, so the index columns have the last word over a
    // stored layout.
    show_index_columns();
    SSPanel5->clear();
    tabag->setChecked(true);
    for (QCheckBox* b : {city, post, memail})
        b->setChecked(false);
}

void person_card::list_to_collection() {
    // An empty grid skips the notice about the fill and ends silently at the test on the codes
    // below.
    if (SSDBGrid3->data_row_count() > 0 && !list_whole())
        return;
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
    // Everything that can refuse comes before the questions: an unfinished list, an empty one, no
    // agent named.
    if (!list_whole())
        return;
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
    // The chosen row can be left over from an earlier pick. If row 3 was picked and another name
    // typed since, cell 2 of row 3 no longer matches the text, and the row is looked up by name
    // instead.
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
    // Both questions must be answered with yes before anything is written. The first test has
    // already made sure that ask_.ask is set.
    if (!ask_.ask(joined_notice({agent_question_again, sure_question})))
        return;
    reported([this, &codes, &agent] {
        finder::set_sales_agent(conn(), codes, agent, kind_.family->no_person, company());
        if (ask_.short_notice)
            ask_.short_notice(recorded_notice);
    });
}

}  // namespace partners
