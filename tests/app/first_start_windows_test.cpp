#include "first_start_fixture.h"

#include "platform/pictures/pictures.h"
#include "platform/ui/grid/item_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

TEST_F(app_first_start, the_readme_steps_reach_the_main_window_and_a_year_change_shows_its_year) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    EXPECT_EQ(window_->active_year->text(), QString::number(year_));
    EXPECT_EQ(startup::login_state().active_user_name, QStringLiteral("مدير"));
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_));
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT pass_word FROM carbar WHERE serial = 1")).toString(), password_);

    // A second year with the same company and user; the year change shows
    // it in the main window's year box.
    {
        db::connection next(db::shared().settings(), QStringLiteral("next_year"));
        next.open_year(year_ + 1);
        next.exec_direct(QStringLiteral("CREATE TABLE company (serial int, name varchar(50))"));
        next.exec_direct(QStringLiteral(
            "CREATE TABLE carbar (serial int, company smallint, name varchar(50), pass_word varchar(20), active smallint)"));
        next.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("توليدي نمونه")});
        next.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (1, 1, ?, ?, 0)"),
                  {QStringLiteral("مدير"), password_});
    }
    startup::show_form(QStringLiteral("new_daftar"));
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_ + 1));
    EXPECT_EQ(startup::login_state().fiscal_year, QString::number(year_ + 1));
    EXPECT_EQ(window_->active_year->text(), QString::number(year_ + 1));
}

// The lists the windows read are the new year's as soon as the year change
// from the main window has returned, although they are read beside it: the
// old year's rows are never offered again.
TEST_F(app_first_start, a_list_read_right_after_a_year_change_is_the_new_years) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    db::shared().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active) "
                                     "VALUES (1, 'OLD1', ?, ?, 1)"),
                      {QStringLiteral("كالاي سال قبل"), QStringLiteral("عدد")});
    main_window::forget_cached_lists();
    startup::load_lookup_lists(db::shared());
    const auto numbers = [] {
        QStringList listed;
        for (const QStringList& row : main_window::list_texts(main_window::cached_list(QStringLiteral("list_part")),
                                                              {QStringLiteral("number")}))
            listed << row.value(0);
        return listed;
    };
    ASSERT_EQ(numbers(), QStringList{QStringLiteral("OLD1")});
    {
        db::connection next(db::shared().settings(), QStringLiteral("next_year"));
        next.open_year(year_ + 1);
        schema::run_schema_setup(next);
        next.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("توليدي نمونه")});
        next.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (1, 1, ?, ?, 0)"),
                  {QStringLiteral("مدير"), password_});
        next.exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active) VALUES "
                                 "(1, 'NEW1', ?, ?, 1), (1, 'NEW2', ?, ?, 1)"),
                  {QStringLiteral("كالاي الف"), QStringLiteral("عدد"), QStringLiteral("كالاي ب"), QStringLiteral("عدد")});
    }
    startup::show_form(QStringLiteral("new_daftar"));
    ASSERT_EQ(db::shared().database_name(), db::year_database_name(year_ + 1));
    EXPECT_EQ(window_->active_year->text(), QString::number(year_ + 1));
    QStringList listed = numbers();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("NEW1"), QStringLiteral("NEW2")}));
}

// Every child window the menus open lies wholly inside the main window's
// area, whatever size and place its own load gives it.
TEST_F(app_first_start, every_child_window_of_the_menus_lies_inside_the_area) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    int opened = 0;
    for (const main_window::menu_entry& e : main_window::menu_entries()) {
        const QString form = QString::fromLatin1(e.form ? e.form : "");
        if (form.isEmpty() || startup::kind_of(form) != startup::form_kind::child)
            continue;
        startup::show_form(form);
        QWidget* shown = startup::loaded_form(form);
        if (!shown)
            continue;  // refused to open (a notice, a missing right)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget())) {
            ++opened;
            const QRect room(QPoint(0, 0), area->viewport()->size());
            EXPECT_TRUE(room.contains(sub->geometry()))
                << form.toStdString() << " at " << sub->x() << "," << sub->y() << " size " << sub->width() << "x"
                << sub->height() << " in " << room.width() << "x" << room.height();
        }
        startup::unload_form(shown);
    }
    EXPECT_GT(opened, 0);
}

// Every registered child window opens through show_form inside the main
// window and its activation runs there: the frame's one rule reaches it.
// The windows listed here hang nothing on the rule (they do nothing when
// they become active); any other window whose activation is left out fails.
TEST_F(app_first_start, every_registered_child_window_opened_inside_the_main_window_is_activated) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    const QStringList nothing_at_activation{
        QStringLiteral("carbar_control"), QStringLiteral("center_amal"), QStringLiteral("center_setup"),
        QStringLiteral("designer_report"), QStringLiteral("email_form"), QStringLiteral("fax_form"),
        QStringLiteral("file_amal"), QStringLiteral("file_base"), QStringLiteral("file_person_export"),
        QStringLiteral("file_person_import"), QStringLiteral("file_setup"), QStringLiteral("help_system_new"),
        QStringLiteral("information"), QStringLiteral("messager"), QStringLiteral("monshi_tel"),
        QStringLiteral("printer_driver"),
        QStringLiteral("projeh_amal"), QStringLiteral("projeh_setup"), QStringLiteral("replication_form"),
        QStringLiteral("sms_form"), QStringLiteral("tittle_report"), QStringLiteral("tolid_barg_export"),
        QStringLiteral("tolid_base"), QStringLiteral("tolid_center_list"), QStringLiteral("tolid_center_list1"),
        QStringLiteral("tolid_cloth_person"), QStringLiteral("tolid_cloth_setup"),
        QStringLiteral("tolid_cloth_unfinal"), QStringLiteral("tolid_gelvar_export"),
        QStringLiteral("tolid_generate_view"), QStringLiteral("tolid_product_doreh_export"),
        QStringLiteral("tolid_product_export"), QStringLiteral("tolid_product_fee"),
        QStringLiteral("tolid_product_kayf_export"), QStringLiteral("tolid_product_unfinal"),
        QStringLiteral("tolid_report"), QStringLiteral("tolid_report_gelvar"), QStringLiteral("tolid_report_kimbal"),
        QStringLiteral("wait_auto")};
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    int opened = 0;
    QStringList missing;
    for (const QString& form : startup::registered_forms(startup::form_kind::child)) {
        startup::show_form(form);
        QWidget* shown = startup::loaded_form(form);
        if (!shown)
            continue;  // refused to open (a notice, a missing right)
        auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
        EXPECT_NE(sub, nullptr) << form.toStdString() << " is not inside the main window";
        if (sub) {
            ++opened;
            EXPECT_EQ(area->activeSubWindow(), sub) << form.toStdString();
        }
        if (!nothing_at_activation.contains(form) && ui::activation_count(shown) == 0)
            missing << form;
        startup::unload_form(shown);
        QApplication::processEvents();
    }
    EXPECT_TRUE(missing.isEmpty()) << "not activated: " << missing.join(u' ').toStdString();
    EXPECT_GT(opened, 100);
}

// Every registered child window with an editable cell, closed (Ctrl+F4)
// while a value its cell refuses waits in it, a drop-down cell and a text
// cell in turn: the window goes, and no notice comes after it for a window
// no longer there (nor anything else: the sanitized run reads no freed
// memory).
TEST_F(app_first_start, every_window_closed_over_a_refused_cell_goes_without_a_notice) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    int tried = 0;
    QStringList after_close;
    for (const QString& form : startup::registered_forms(startup::form_kind::child)) {
        for (const bool list_cell : {true, false}) {
            startup::show_form(form);
            QWidget* shown = startup::loaded_form(form);
            if (!shown)
                break;
            auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
            QWidget* editor = nullptr;
            for (ui::item_grid* grid : shown->findChildren<ui::item_grid*>()) {
                if (!grid->isVisible() || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
                    continue;
                const auto& columns = grid->grid_columns();
                for (int c = 0; c < static_cast<int>(columns.size()) && !editor; ++c) {
                    const ui::grid_column& col = columns[static_cast<std::size_t>(c)];
                    if (col.hidden || col.read_only || grid->isColumnHidden(c) || bool(col.list) != list_cell ||
                        (col.list && col.list->rule == ui::entry_rule::free_text))
                        continue;
                    if (grid->rowCount() == 0)
                        break;
                    grid->setFocus();
                    grid->setCurrentCell(0, c);
                    grid->edit(grid->model()->index(0, c));
                    QApplication::processEvents();
                    editor = grid->cell_editor();
                }
                if (editor)
                    break;
            }
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (auto* box = qobject_cast<QComboBox*>(editor))
                line = box->lineEdit();
            if (!line || !sub) {
                startup::unload_form(shown);
                QApplication::processEvents();
                continue;
            }
            ++tried;
            line->selectAll();
            // A drop-down refuses what no entry is; a text cell of figures
            // refuses letters, any other its own check may refuse.
            QTest::keyClicks(line, QStringLiteral("x9"));
            const int forms_before = static_cast<int>(forms_.size());
            QPointer<QMdiSubWindow> watched(sub);
            // The keys reach the cell's editor, which holds the focus.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : sub, Qt::Key_F4, Qt::ControlModifier);
            if (watched)
                watched->close();
            QTest::qWait(30);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            if (forms_.size() > forms_before)
                after_close << form + (list_cell ? QStringLiteral(" (drop-down)") : QStringLiteral(" (text)")) +
                                   QStringLiteral(": ") + forms_.mid(forms_before).join(u',');
            if (QWidget* left = startup::loaded_form(form))
                startup::unload_form(left);
            QApplication::processEvents();
        }
    }
    EXPECT_TRUE(after_close.isEmpty()) << after_close.join(u'\n').toStdString();
    EXPECT_GT(tried, 20);
}

// The active child window in front: the area's active one, on top of the
// others, holding the focus.
void expect_in_front(QMdiArea* area, const QString& form) {
    QApplication::processEvents();
    QWidget* shown = startup::loaded_form(form);
    ASSERT_NE(shown, nullptr) << form.toStdString();
    auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
    ASSERT_NE(sub, nullptr) << form.toStdString();
    EXPECT_EQ(area->activeSubWindow(), sub) << form.toStdString();
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), sub) << form.toStdString();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && sub->isAncestorOf(focus))
        << form.toStdString() << " focus on " << (focus ? focus->objectName().toStdString() : "nothing");
}

// A window opened from a launcher's tree by the mouse, while a child window
// is maximized, is the active window on top (maximized as the area shows
// windows then), not one opened behind.
TEST_F(app_first_start, a_window_opened_from_a_tree_while_another_is_maximized_comes_to_the_front) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    startup::show_form(QStringLiteral("file_base"));
    auto* launcher = startup::loaded_form_as<base_data::base_launcher>(QStringLiteral("file_base"));
    ASSERT_NE(launcher, nullptr);
    auto* launcher_sub = qobject_cast<QMdiSubWindow*>(launcher->parentWidget());
    ASSERT_NE(launcher_sub, nullptr);
    for (bool launcher_maximized : {true, false}) {
        SCOPED_TRACE(launcher_maximized ? "the launcher maximized" : "another window maximized");
        if (launcher_maximized) {
            launcher_sub->showMaximized();
        } else {
            startup::show_form(QStringLiteral("list_samat_file"));
            QWidget* other = startup::loaded_form(QStringLiteral("list_samat_file"));
            ASSERT_NE(other, nullptr);
            qobject_cast<QMdiSubWindow*>(other->parentWidget())->showMaximized();
            startup::show_form(QStringLiteral("file_base"));
        }
        QApplication::processEvents();
        QTreeWidget* tree = launcher->TreeView1;
        QTreeWidgetItem* leaf = launcher->leaf(QStringLiteral("تعريف عنوانهاي شغلي"));
        ASSERT_NE(leaf, nullptr);
        tree->scrollToItem(leaf);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
        expect_in_front(area, QStringLiteral("list_onvan_file"));
        auto* opened_sub = qobject_cast<QMdiSubWindow*>(startup::loaded_form(QStringLiteral("list_onvan_file"))->parentWidget());
        EXPECT_TRUE(opened_sub && opened_sub->isMaximized());
        startup::unload_form(startup::loaded_form(QStringLiteral("list_onvan_file")));
        QApplication::processEvents();
    }
}

// The help button shows a text on every window of a month's cost price, as
// the program ships it: the toolbar's button for the child windows (and the
// general help with none active), the window's own for the calculation.
TEST_F(app_first_start, the_help_button_shows_a_text_on_every_window_of_the_cost_price) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QString help_text;
    QString help_key;
    std::function<void(QWidget*)> in_modal;
    dialog_ = [&](QWidget* w) {
        if (auto* help = dynamic_cast<main_window::print::help_system*>(w)) {
            help_text = help->attach->toPlainText();
            help_key = help->name1->text();
        } else if (in_modal) {
            in_modal(w);
        }
    };
    auto* help_button = qobject_cast<QAbstractButton*>(window_->toolbar_control(QStringLiteral("help")));
    ASSERT_NE(help_button, nullptr);
    QMdiArea* area = startup::mdi_area();
    area->closeAllSubWindows();
    QApplication::processEvents();
    help_button->click();
    EXPECT_EQ(help_key, QStringLiteral("main"));
    EXPECT_FALSE(help_text.isEmpty()) << "general help";
    for (const char* form : {"stock_part", "stock_stock", "center", "tolid_base", "tolid_center_list",
                             "tolid_center_list1", "tolid_product", "list_tolid_period", "tolid_product_period",
                             "tolid_finding", "tolid_setup", "tolid_generate", "tolid_report", "tolid_sahim",
                             "tolid_sahim_control", "tolid_scale_expense", "tolid_anheraf_expense", "tolid_zarib",
                             "tittle_report"}) {
        SCOPED_TRACE(form);
        help_text.clear();
        startup::show_form(QString::fromLatin1(form));
        QWidget* shown = startup::loaded_form(QString::fromLatin1(form));
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr, shown);
        help_button->click();
        EXPECT_EQ(help_key, QString::fromLatin1(form));
        EXPECT_FALSE(help_text.isEmpty());
        startup::unload_form(shown);
        QApplication::processEvents();
    }
    // The finalising and the calculation are modal: their own help buttons.
    in_modal = [&](QWidget* w) {
        if (auto* help = w->findChild<QPushButton*>(QStringLiteral("help")))
            help->click();
    };
    for (const auto& [form, key] : {std::pair{"TOLID_final", "tolid_final"}, std::pair{"tolid_calc", "tolid_calc"}}) {
        SCOPED_TRACE(form);
        help_text.clear();
        help_key.clear();
        startup::show_form(QString::fromLatin1(form));
        EXPECT_EQ(help_key, QString::fromLatin1(key));
        EXPECT_FALSE(help_text.isEmpty());
    }
}

// A grid's column captions, and the texts it holds as it opens (its fixed
// row names), narrower than their columns: each named with its text.
QStringList cut_grid_texts(const QTableView* grid, const QString& name) {
    QStringList wrong;
    const QAbstractItemModel* m = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    if (!m)
        return wrong;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
            continue;
        const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (header->isVisibleTo(grid) && !caption.trimmed().isEmpty() &&
            header->sectionSize(c) < header->sectionSizeHint(c))
            wrong << name + QStringLiteral(" caption \"%1\" cut (%2 px of %3)")
                                .arg(caption)
                                .arg(header->sectionSize(c))
                                .arg(header->sectionSizeHint(c));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data(Qt::DisplayRole).toString();
            if (grid->isRowHidden(r) || text.trimmed().isEmpty())
                continue;
            if (grid->columnWidth(c) < ui::cell_width_for(*grid, text))
                wrong << name + QStringLiteral(" row \"%1\" cut").arg(text);
        }
    }
    return wrong;
}

// The boxes of a window lower than the text they hold (a box of several
// lines lower than three of them), and its fixed captions narrower than
// their text, each named with what is wrong.
QStringList cramped_controls(const QWidget* window) {
    QStringList wrong;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || qobject_cast<const QComboBox*>(w->parentWidget()))
            continue;
        const int text_height = w->fontMetrics().height();
        const QString name = window->objectName() + QLatin1Char('/') + w->objectName();
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) {
            if (w->height() < text_height)
                wrong << name + QStringLiteral(" %1 px high for text of %2").arg(w->height()).arg(text_height);
        } else if (auto* lines = qobject_cast<const QAbstractScrollArea*>(w);
                   lines && (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))) {
            const int three = 3 * w->fontMetrics().lineSpacing();
            if (lines->viewport()->height() < three)
                wrong << name + QStringLiteral(" %1 px high for three lines of %2").arg(lines->viewport()->height()).arg(three);
        } else if (auto* grid = qobject_cast<const QTableView*>(w)) {
            wrong << cut_grid_texts(grid, name);
        } else if (auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty() &&
                                                                 label->pixmap().isNull()) {
            // A caption of several lines is as wide as its widest line.
            const QSize text = label->fontMetrics().size(0, label->text());
            if (label->width() < text.width() || label->height() < text.height())
                wrong << name + QStringLiteral(" \"%1\" cut").arg(label->text());
        }
    }
    return wrong;
}

// The tab widget `w` lies in, inside `window`; none for a widget on no tab.
const QTabWidget* tabs_around(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<const QTabWidget*>(p))
            return tabs;
    return nullptr;
}

// What cramped_controls finds on every page of the window's tabs, tabs on
// a page of other tabs too, each page as the user opens it by its tab.
// With TOLID_TEST_OUTPUT set, the picture of each page is written there.
QStringList cramped_on_every_page(QWidget* window) {
    const QString pictures = qEnvironmentVariable("TOLID_TEST_OUTPUT");
    int picture = 0;
    QStringList wrong;
    auto look = [&] {
        if (!pictures.isEmpty())
            window->grab().save(
                QDir(pictures).filePath(QStringLiteral("%1_%2.png").arg(window->objectName()).arg(picture++)));
        wrong << cramped_controls(window);
    };
    const QList<QTabWidget*> all = window->findChildren<QTabWidget*>();
    std::function<void(const QTabWidget*)> pages_under = [&](const QTabWidget* outer) {
        for (QTabWidget* tabs : all) {
            if (tabs_around(tabs, window) != outer || !tabs->isVisibleTo(window))
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                if (i != was)
                    look();
                pages_under(tabs);
            }
            tabs->setCurrentIndex(was);
            QApplication::processEvents();
        }
    };
    look();
    pages_under(nullptr);
    wrong.removeDuplicates();
    return wrong;
}

// The windows of a month's cost price, opened through the main window at
// their opening size, show every box's and every fixed caption's text whole
// on every page.
TEST_F(app_first_start, the_windows_of_the_cost_price_show_their_boxes_and_captions_whole) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    QStringList wrong;
    for (const char* form : {"tolid_setup", "tolid_finding", "tolid_product", "tolid_generate", "tolid_center_list",
                             "tolid_product_period", "tolid_report"}) {
        startup::show_form(QString::fromLatin1(form));
        QWidget* shown = startup::loaded_form(QString::fromLatin1(form));
        if (!shown) {
            ADD_FAILURE() << form << " did not open";
            continue;
        }
        QApplication::processEvents();
        wrong << cramped_on_every_page(shown);
        startup::unload_form(shown);
        QApplication::processEvents();
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Every registered window, child or modal, opened through the main window
// at its opening size, shows every box's text and every fixed caption
// (labels, grid captions, fixed row names) whole, on each page of its tabs.
TEST_F(app_first_start, every_registered_window_shows_its_boxes_and_captions_whole) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QStringList wrong;
    const int opened = look_at_every_registered_window(
        [&](const QString&, QWidget* shown) { wrong << cramped_on_every_page(shown); });
    EXPECT_GT(opened, 100);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " cut:\n" << wrong.join(QLatin1Char('\n')).toStdString();
}

// What a user would see as a missing picture in a window: a shown button,
// tab or action with neither a caption nor an icon.
QStringList blank_pictures(const QString& form, const QWidget* window) {
    QStringList blanks;
    const auto place = [&form](const QObject* o) {
        return form + QLatin1Char('/') + QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(':') +
               o->objectName();
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<const QToolButton*>(b);
        if (!b->isVisibleTo(window) || qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b) ||
            (tool && tool->arrowType() != Qt::NoArrow) || b->inherits("QTableCornerButton"))
            continue;
        if (b->text().trimmed().isEmpty() && b->icon().isNull())
            blanks << place(b);
    }
    for (const QTabBar* bar : window->findChildren<QTabBar*>())
        for (int i = 0; bar->isVisibleTo(window) && i < bar->count(); ++i)
            if (bar->isTabVisible(i) && bar->tabText(i).trimmed().isEmpty() && bar->tabIcon(i).isNull())
                blanks << place(bar) + QLatin1Char('#') + QString::number(i);
    // A tool bar's actions are pictures; a menu's items are captions.
    for (const QToolBar* bar : window->findChildren<QToolBar*>())
        for (const QAction* a : bar->actions())
            if (a->isVisible() && !a->isSeparator() && a->text().trimmed().isEmpty() && a->icon().isNull())
                blanks << place(a);
    return blanks;
}

// Every picture a user meets is a real icon: the toolbar's buttons are icons
// of the program's theme, and no registered window, child or modal, opened
// through the program's form opener inside the main window shows a button,
// tab or action without its picture, nor asks for a picture no meaning has.
TEST_F(app_first_start, every_registered_window_shows_the_icons_of_its_pictures) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QStringList blanks;
    const bool themed = QIcon::hasThemeIcon(QStringLiteral("document-save"));
    // A meaning the theme has no picture for shows the program's own.
    const auto own_picture = [](const QIcon& icon) {
        for (const ui::picture_meaning& m : ui::picture_meanings())
            if (m.own_picture && icon.cacheKey() == ui::meaning_icon(m.meaning).cacheKey())
                return true;
        return false;
    };
    for (const QToolButton* b : window_->SSPanel1->findChildren<QToolButton*>()) {
        EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
        if (themed) {
            EXPECT_TRUE(!b->icon().name().isEmpty() || own_picture(b->icon()))
                << b->toolTip().toStdString() << " is no theme icon";
        }
    }
    blanks << blank_pictures(QStringLiteral("main_tolid"), window_.get());
    const int opened = look_at_every_registered_window(
        [&blanks](const QString& form, QWidget* shown) { blanks << blank_pictures(form, shown); });
    EXPECT_GT(opened, 100);
    EXPECT_TRUE(blanks.isEmpty()) << "without a picture: " << blanks.join(u' ').toStdString();
    EXPECT_TRUE(startup::unmapped_pictures().isEmpty())
        << "pictures without a meaning: " << startup::unmapped_pictures().join(u' ').toStdString();
}

// The partners' menu opens the legal-person card inside the main window; a
// new company has no partner yet, so the card is empty with only "new" on.
TEST_F(app_first_start, the_partners_menu_opens_the_empty_legal_card_inside_the_area) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QAction* item = window_->menu_item(QStringLiteral("menu_file_unreal"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* card = startup::loaded_form_as<partners::FILE_unreal>(QStringLiteral("FILE_unreal"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(card->parentWidget()), nullptr);
    EXPECT_EQ(card->loaded_serial(), QString());
    for (QPushButton* b : {card->m_first, card->m_pre, card->m_next, card->m_last, card->m_update, card->m_cancel,
                           card->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(card->m_append->isEnabled(), startup::login_state().right_file_updateable);
    startup::unload_form(card);
}

}  // namespace
