#include "first_start_fixture.h"

namespace {

// A company just made through the company card, as a new user works it
// along the README's "A month's cost price": its parts, stores, centre and
// production centre list, a formula, a card finalised, the card's first
// issue note and product receipt from the production journal, the account
// finding tab by tab, the settings' bases, the monthly calculation from its
// menu, and the allocation report opened from the report tree and printed,
// each in its window.
TEST_F(app_first_start, a_new_company_goes_from_its_parts_to_its_first_months_cost_price_printed) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    notices_.clear();
    answer_yes_ = true;

    auto* part = opened<stock::stock_part>("stock_part");
    ASSERT_NE(part, nullptr);
    for (const auto& [code, name] : {std::pair{"M1", "ورق فولادي"}, std::pair{"P1", "قفسه"}}) {
        part->m_append->click();
        part->mnumber->setText(QString::fromLatin1(code));
        part->mname->setText(QString::fromUtf8(name));
        part->munit->set_value(QStringLiteral("عدد"));
        for (QCheckBox* box : {part->mactive, part->mactive_PRODUCT, part->mACTIVE_MAVAD})
            box->setChecked(true);
        part->m_update->click();
    }
    auto* centre = opened<centers::center_card>("center");
    ASSERT_NE(centre, nullptr);
    centre->m_append->click();
    centre->Mcenter_code->setText(QStringLiteral("101"));
    centre->Mcenter_name->setText(QStringLiteral("مونتاژ"));
    centre->m_update->click();
    auto* centres = opened<production::center_list_window>("tolid_center_list");
    ASSERT_NE(centres, nullptr);
    test_support::type_cell(centres->SSDBGrid1, 0, 0, QStringLiteral("101"));
    centres->ok->click();
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();

    // The stores are made from the formula window's "..." ("تعريف انبار")
    // while the formula window is open, as the guide says; its store cell
    // then takes the store typed by name, though its list was read before.
    auto* formula = opened<production::formula_window>("tolid_product");
    ASSERT_NE(formula, nullptr);
    QTest::mouseClick(formula->SSCommand1, Qt::LeftButton);
    auto* store = startup::loaded_form_as<stock::stock_stock>(QStringLiteral("stock_stock"));
    ASSERT_NE(store, nullptr);
    for (const auto& [code, name] : {std::pair{"1", "انبار مواد"}, std::pair{"2", "انبار محصول"}}) {
        store->m_append->click();
        store->Mserial->setText(QString::fromLatin1(code));
        store->Mname->setText(QString::fromUtf8(name));
        store->mcalculate->setCurrentIndex(0);
        store->m_update->click();
    }
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    formula->activateWindow();
    formula->m_append->click();
    // The product list is read when it is first opened, as the user opens it to pick.
    formula->part_list->showPopup();
    formula->part_list->hidePopup();
    const int product = formula->part_list->findText(QStringLiteral("قفسه"));
    ASSERT_GE(product, 0);
    formula->part_list->setCurrentIndex(product);
    formula->part_list->activated(product);
    ui::item_grid* lines = formula->SSDBGRID1;
    test_support::type_cell(lines, 0, 0, QStringLiteral("M1"), Qt::Key_Return);
    test_support::type_cell(lines, 0, 2, QStringLiteral("انبار مواد"), Qt::Key_Return);
    test_support::type_cell(lines, 0, 3, QStringLiteral("2"), Qt::Key_Return);
    test_support::type_cell(lines, 0, 5, QStringLiteral("300"), Qt::Key_Return);
    formula->m_update->click();
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad")), 1);

    auto* card = opened<production::tolid_generate>("tolid_generate");
    ASSERT_NE(card, nullptr);
    card->m_append->click();
    card->MDATE->set_date_text(day("01/10"));
    QTest::keyClicks(card->mquantity, QStringLiteral("10"));
    test_support::pick(card->part_list, QStringLiteral("قفسه"));
    test_support::pick(card->stock_list, QStringLiteral("انبار محصول"));
    test_support::pick(card->center_list, QStringLiteral("مونتاژ"));
    card->m_update->click();
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 1);

    dialog_ = [this](QWidget* w) {
        if (auto* lock = dynamic_cast<production::card_lock_window*>(w)) {
            lock->text4->set_date_text(day("01/31"));
            lock->ok->click();
        }
    };
    startup::show_form(QStringLiteral("TOLID_final"));
    EXPECT_EQ(count(QStringLiteral("SELECT final FROM tolid_generate")), 1);

    // The journal lists the final card; its two buttons open the makers,
    // whose nature boxes take a typed nature on a company that has none.
    QStringList makers;
    dialog_ = [&](QWidget* w) {
        auto* maker = dynamic_cast<production::store_maker_window*>(w);
        if (!maker)
            return;
        makers << maker->objectName();
        EXPECT_TRUE(maker->min_out->isEditable());
        maker->min_out->setEditText(maker->MIN_OUT_pert ? QStringLiteral("رسيد توليد") : QStringLiteral("مصرف توليد"));
        if (maker->MIN_OUT_pert)
            maker->MIN_OUT_pert->setEditText(QStringLiteral("پرت توليد"));
        maker->ok->click();
    };
    auto* journal = opened<ui::report_form>("tolid_book");
    ASSERT_NE(journal, nullptr);
    journal->date(QStringLiteral("mdate1"))->set_date_text(day("01/01"));
    QTest::mouseClick(journal->m_calc, Qt::LeftButton);
    ASSERT_EQ(journal->grid()->data_row_count(), 1);
    for (const char* button : {"m_haval", "m_resead"}) {
        auto* b = journal->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(makers, (QStringList{QStringLiteral("tolid_sodor_haval"), QStringLiteral("tolid_sodor_resead")}));
    EXPECT_EQ(notices_, QStringList{QStringLiteral(" قطعي نمودن انجام گرديد ")});

    const db::row_set documents = db::shared().query(
        QStringLiteral("SELECT no_sanad, serial, tolid, in_out, stock FROM stock_book ORDER BY no_sanad DESC"));
    ASSERT_EQ(documents.record_count(), 2);
    EXPECT_EQ(documents.rows()[0][0].toInt(), 2);
    EXPECT_EQ(documents.rows()[0][3].toString(), QStringLiteral("مصرف توليد"));
    EXPECT_EQ(documents.rows()[0][4].toString().trimmed(), QStringLiteral("001"));
    EXPECT_EQ(documents.rows()[1][0].toInt(), 1);
    EXPECT_EQ(documents.rows()[1][3].toString(), QStringLiteral("رسيد توليد"));
    EXPECT_EQ(documents.rows()[1][4].toString().trimmed(), QStringLiteral("002"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(documents.rows()[i][1].toLongLong(), 1);
        EXPECT_EQ(documents.rows()[i][2].toLongLong(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT stock_haval FROM tolid_generate")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT stock_rasead FROM tolid_generate")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_book_radif")), 2);

    // The README's month's cost price on from there: the accounting
    // program's chart and its final voucher of the month, booked on the
    // production centre, are what this program finds in the year database.
    for (const auto& [number, name] : {std::pair{"81/01", "دستمزد توليد"}, std::pair{"86/01", "مواد مصرفي"}})
        db::shared().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (1, ?, ?, 4)"),
                          {QString::fromLatin1(number), QString::fromUtf8(name)});
    startup::update_tables_status(db::shared(), QStringLiteral("hasab_moein"), 1);  // as that program stamps it
    db::shared().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (1, ?, '1', 1)"),
                      {day("01/15")});
    for (const auto& [account, debit] : {std::pair{"81", 5000}, std::pair{"86", 6000}})
        db::shared().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                         "projeh, company) VALUES (1, ?, '01', ?, 0, '101', '', 1)"),
                          {QString::fromLatin1(account), debit});
    notices_.clear();
    dialog_ = {};

    // Account finding, tab by tab: the materials' and the operations'
    // accounts, each stored by its tab's OK.
    QMdiArea* area = startup::mdi_area();
    auto* base = opened<base_data::base_launcher>("tolid_base");
    ASSERT_NE(base, nullptr);
    const auto open_leaf = [](QTreeWidget* tree, QTreeWidgetItem* leaf) {
        ASSERT_NE(leaf, nullptr);
        tree->scrollToItem(leaf);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(open_leaf(base->TreeView1, base->leaf(QStringLiteral("تشخيص حساب"))));
    auto* finding = startup::loaded_form_as<production::tolid_finding>(QStringLiteral("tolid_finding"));
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), finding);
    for (const auto& [tab, caption, number, name] :
         {std::tuple{0, "مواد", "86/01", "مواد مصرفي"}, std::tuple{1, "عملياتي", "81/01", "دستمزد توليد"}}) {
        SCOPED_TRACE(number);
        QTest::mouseClick(finding->SSTab1->tabBar(), Qt::LeftButton, {},
                          finding->SSTab1->tabBar()->tabRect(tab).center());
        ASSERT_EQ(finding->SSTab1->currentIndex(), tab);
        ASSERT_EQ(finding->SSTab1->tabText(tab), QString::fromUtf8(caption));
        ui::item_grid* accounts = finding->grids[static_cast<std::size_t>(tab)];
        accounts->setFocus();
        accounts->setCurrentCell(0, 0);
        const QModelIndex first = accounts->model()->index(0, 0);
        accounts->edit(first);
        auto* box = qobject_cast<QComboBox*>(accounts->indexWidget(first));
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(number));
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(accounts->cell(0, 1), QString::fromUtf8(name));
        QTest::mouseClick(finding->oks[static_cast<std::size_t>(tab)], Qt::LeftButton);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_finding WHERE no_sanad = 6 AND moein = '86/01'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_finding WHERE no_sanad = 7 AND moein = '81/01'")), 1);
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();

    // The settings' bases: operations spread by the quantity made, saved
    // with the OK at the foot.
    window_->menu_item(QStringLiteral("menu_tolid_setup"))->trigger();
    auto* setup = startup::loaded_form_as<production::tolid_setup>(QStringLiteral("tolid_setup"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->mah->currentText(), QStringLiteral("فروردين"));
    setup->SSTab1->setCurrentIndex(2);
    const int by_quantity = setup->amal_list->findText(QStringLiteral("مقدار محصول توليد شده"));
    ASSERT_GE(by_quantity, 0);
    setup->amal_list->setCurrentIndex(by_quantity);
    setup->amal_list->activated(by_quantity);
    QTest::mouseClick(setup->Command1, Qt::LeftButton);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup")), 1) << notices_.join(u'|').toStdString();

    // The monthly calculation from its menu: the month, OK, the question
    // answered yes, and the month's cost price in the card.
    QStringList short_notices;
    dialog_ = [&short_notices](QWidget* w) {
        if (auto* box = dynamic_cast<startup::wait*>(w))
            short_notices << box->label->text().trimmed();
        auto* calc = dynamic_cast<production::calc_window*>(w);
        if (!calc)
            return;
        const int farvardin = calc->mah->findText(QStringLiteral("فروردين"));
        ASSERT_GE(farvardin, 0);
        calc->mah->setCurrentIndex(farvardin);
        calc->mah->activated(farvardin);
        QTest::mouseClick(calc->ok, Qt::LeftButton);
    };
    questions_.clear();
    notices_.clear();
    if (QWidget* earlier = startup::loaded_form(QStringLiteral("wait")))
        startup::unload_form(earlier);
    window_->menu_item(QStringLiteral("menu_tolid_tamam_month"))->trigger();
    EXPECT_EQ(questions_, QStringList{QStringLiteral(" آيا مطمئن هستيد ..... ادامه ")});
    if (auto* box = startup::loaded_form_as<startup::wait>(QStringLiteral("wait")); box && short_notices.isEmpty())
        short_notices << box->label->text().trimmed();
    EXPECT_EQ(short_notices, QStringList{QStringLiteral("محاسبه قيمت تمام شده انجام گرديد")});
    EXPECT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    // The month's 6,000 of materials over the formula's 600 a unit of the 10
    // units made, and its 5,000 of operations over those 10 units: 1,100 a
    // unit.
    const db::row_set costed =
        db::shared().query(QStringLiteral("SELECT mavad_r, amal_r, tamam FROM tolid_generate WHERE serial = 1"));
    ASSERT_EQ(costed.record_count(), 1);
    EXPECT_EQ(db::decimal::from_variant(costed.rows()[0][0]).to_string(0), QStringLiteral("600"));
    EXPECT_EQ(db::decimal::from_variant(costed.rows()[0][1]).to_string(0), QStringLiteral("500"));
    EXPECT_EQ(db::decimal::from_variant(costed.rows()[0][2]).to_string(0), QStringLiteral("1100"));
    dialog_ = [](QWidget*) {};

    // The report hub's tree: "تسهيم" → "گزارش تسهيم", its dates, "محاسبه",
    // then the toolbar's print.
    window_->menu_item(QStringLiteral("menu_tolid_report"))->trigger();
    auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->SSTab1->tabText(hub->SSTab1->currentIndex()), QStringLiteral("کليه گزارشات"));
    const auto nodes = hub->TreeView1->findItems(QStringLiteral("گزارش تسهيم"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    ASSERT_EQ(nodes.front()->parent()->text(0), QStringLiteral("تسهيم"));
    nodes.front()->parent()->setExpanded(true);
    ASSERT_NO_FATAL_FAILURE(open_leaf(hub->TreeView1, nodes.front()));
    auto* allocation = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_sahim"));
    ASSERT_NE(allocation, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), allocation);
    allocation->date(QStringLiteral("mdate1"))->set_date_text(day("01/01"));
    allocation->date(QStringLiteral("mdate2"))->set_date_text(day("01/31"));
    QTest::mouseClick(allocation->m_calc, Qt::LeftButton);
    ASSERT_EQ(allocation->grid()->data_row_count(), 1);
    auto* print = qobject_cast<QAbstractButton*>(window_->toolbar_control(QStringLiteral("printer")));
    ASSERT_NE(print, nullptr);
    // A company without report titles gets their window at the first press:
    // filled with the defaults and saved, then the report prints.
    QTest::mouseClick(print, Qt::LeftButton);
    QApplication::processEvents();
    auto* titles = startup::loaded_form_as<tools::tittle_report>(QStringLiteral("tittle_report"));
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), titles);
    QTest::mouseClick(titles->Command1, Qt::LeftButton);
    QTest::mouseClick(titles->ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GT(count(QStringLiteral("SELECT count(*) FROM tittle_report WHERE company = 1")), 0)
        << notices_.join(u'|').toStdString();
    // Back to the report through the toolbar's list of open windows.
    window_->list_form->showPopup();
    window_->list_form->hidePopup();
    const int listed = window_->list_form->findData(QStringLiteral("tolid_sahim"));
    ASSERT_GE(listed, 0);
    window_->list_form->setCurrentIndex(listed);
    window_->list_form->activated(listed);
    QApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow()->widget(), allocation);
    QTest::mouseClick(print, Qt::LeftButton);
    QApplication::processEvents();
    report::preview_window* preview = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
            preview = p;
    ASSERT_NE(preview, nullptr) << notices_.join(u'|').toStdString();
    QStringList printed;
    for (const report::page_item& item : preview->document().pages.at(0).items)
        if (item.control_name == QLatin1String("part") || item.control_name == QLatin1String("tamam_r"))
            printed << item.text;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("P1"), QStringLiteral("1,100.000000")}));  // six places, as every unit cost
}

}  // namespace
