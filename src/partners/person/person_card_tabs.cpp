// The person card's tabs: details, supplement and list, and the switch between them.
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
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace partners {

using namespace card_parts;

// Builds three pages of the partner card, for address and classification, further identity data
// and the partner list, and keeps the card and the list on the same partner when the tab changes.
// The builders store their widgets in members, which the click handlers, the other builders and
// the tab switch then use. What differs between kinds of card, such as list columns and captions,
// is read from kind_. The details page must be built before the supplement page, and the list page
// before a tab change reaches the list grid. Most handlers run their work inside reported().
QWidget* person_card::build_details(QWidget* parent) {
    // Qt's parent chain owns the page and all widgets made on it, so the caller gets a pointer to
    // place, not one to delete.
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);

    auto* Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(Frame2);
    maddress = text_box("maddress", 1000, Frame2);
    mostan = lookup_combo("mostan", QStringLiteral("استان"), 10, false, mm_ostan, Frame2);
    mcity = lookup_combo("mcity", QStringLiteral("شهر"), 9, true, mm_city, Frame2);
    mmantageh = lookup_combo("mmantageh", QStringLiteral("منطقه"), 104, false, mm_mantageh, Frame2);
    mnahiyeh = lookup_combo("mnahiyeh", QStringLiteral("ناحيه"), 105, false, mm_nahiyeh, Frame2);
    int row = 0;
    g->addWidget(label_of(QStringLiteral("آدرس"), maddress, Frame2), row, 0);
    // The row counter advances on the last widget of each row, so a label and its field share a
    // row. Address takes row 0 with its box across columns 1 to 3, the four combos fill rows 1 and
    // 2 in pairs, the phone grid lands on row 3 and the buttons on row 4.
    g->addWidget(maddress, row++, 1, 1, 3);
    g->addWidget(label_of(QStringLiteral("استان"), mostan, Frame2), row, 0);
    g->addWidget(mostan, row, 1);
    g->addWidget(label_of(QStringLiteral("شهر"), mcity, Frame2), row, 2);
    g->addWidget(mcity, row++, 3);
    g->addWidget(label_of(QStringLiteral("منطقه"), mmantageh, Frame2), row, 0);
    g->addWidget(mmantageh, row, 1);
    g->addWidget(label_of(QStringLiteral("ناحيه"), mnahiyeh, Frame2), row, 2);
    g->addWidget(mnahiyeh, row++, 3);

    ssdbgrid2 = new ui::item_grid(Frame2);
    ssdbgrid2->setObjectName(QStringLiteral("ssdbgrid2"));
    ssdbgrid2->set_columns({{QStringLiteral("col1"), QStringLiteral("شماره"), 1500, 20},
                            {QStringLiteral("col2"), QStringLiteral("محل"), 1500, 40, false,
                             lookup_list(12, QStringLiteral("محل"), false, true)}});
    ssdbgrid2->set_enter_rule(ui::enter_rule::discard);
    ssdbgrid2->set_reports_position(true);
    g->addWidget(ssdbgrid2, row++, 0, 1, 4);
    auto* marker_row = new QHBoxLayout;
    del = new QPushButton(QStringLiteral("حذف"), Frame2);
    del->setObjectName(QStringLiteral("del"));
    input_text = new QPushButton(QStringLiteral("tel.txt"), Frame2);
    input_text->setObjectName(QStringLiteral("input_text"));
    input_text->setToolTip(QStringLiteral("tel.txt"));
    xml = new QPushButton(QStringLiteral("XML"), Frame2);
    xml->setObjectName(QStringLiteral("xml"));
    xml->setToolTip(QStringLiteral("خروجي XML"));
    win_fax = new QPushButton(QStringLiteral("winfax"), Frame2);
    win_fax->setObjectName(QStringLiteral("win_fax"));
    win_fax->setToolTip(QStringLiteral("خروجي winfax"));
    for (QPushButton* b : {del, input_text, xml, win_fax})
        marker_row->addWidget(b);
    Text1 = hidden_box("Text1", 20, Frame2);
    // Text1 is in the layout although it starts hidden: a hidden widget takes up no room, and when
    // the delete button shows it, it appears beside the buttons.
    marker_row->addWidget(Text1);
    connect(input_text, &QPushButton::clicked, this, [this] { import_phones(); });
    connect(win_fax, &QPushButton::clicked, this, [this] {
        reported([this] { ask_.notice(write_phone_book(conn(), company(), *ssdbgrid2, startup::installation_folder())); });
    });
    connect(xml, &QPushButton::clicked, this, [this] {
        // The clock is read once so that hour and minute belong together. Two readings around
        // 10:59 and 11:00 could give 10 with 0.
        const QTime now = QTime::currentTime();
        reported([&] {
            ask_.notice(write_fax_list(conn(), *ssdbgrid2, startup::login_state().export_place_folder, now.hour(),
                                       now.minute()));
        });
    });
    // The button deletes nothing itself. It opens Text1 and puts the cursor there; the removal
    // runs from the focus watch below, once the user leaves the box.
    connect(del, &QPushButton::clicked, this, [this] {
        Text1->show();
        Text1->setFocus();
    });
    Text1->installEventFilter(new focus_watch(Text1, [] {}, [this] { remove_phone(); }));
    g->addLayout(marker_row, row++, 0, 1, 4);
    v->addWidget(Frame2);

    auto* Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* k = new QGridLayout(Frame3);
    mtabag = lookup_combo("mtabag", QStringLiteral("طبقه بندي"), 6, false, mm_tabag, Frame3);
    mfaliat = lookup_combo("mfaliat", QStringLiteral("نوع فعاليت"), 7, true, mm_faliat, Frame3);
    mbakhsh = lookup_combo("mbakhsh", QStringLiteral("بخش"), 11, true, mm_bakhsh, Frame3);
    mshoghol = lookup_combo("mshoghol", QStringLiteral("شغل"), 14, true, mm_shoghol, Frame3);
    martabat = lookup_combo("martabat", QStringLiteral("ارتباط"), 8, false, mm_artabat, Frame3);
    meconomy = text_box("meconomy", 100, Frame3);
    mpost_code = text_box("mpost_code", 100, Frame3);
    me_mail = text_box("me_mail", 100, Frame3);
    minternet = text_box("minternet", 100, Frame3);
    hasab_list = new ui::data_combo(QStringLiteral("hasab_list"), {QStringLiteral("تفصيلي"), QStringLiteral("نام حساب")}, 0,
                                    Frame3);
    // The combo is given a function, not rows, so building the page does not itself run the
    // account query, and each call of the function reads the accounts afresh.
    hasab_list->set_source([this] { return account_rows(conn(), true, kind_.accounts_cached_order); });
    // ask_.notice is tested when a message arrives, not while the page is built, so it may be set
    // later, and a message that comes while it is empty is dropped.
    hasab_list->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    mhasab = hidden_box("mhasab", 30, Frame3);
    // activated comes from a choice made by the user, not from a row set in code, so filling the
    // combo by program leaves the text in mhasab alone.
    connect(hasab_list, qOverload<int>(&QComboBox::activated), this,
            [this] { mhasab->setText(hasab_list->currentText()); });
    matabar = text_box("matabar", 30, Frame3, QStringLiteral("مبلغ اعتبار"));
    // The credit limit is edited as a plain number and shown grouped.
    matabar->setMaxLength(15);
    matabar->setAlignment(Qt::AlignRight);
    ui::install_key_filter(matabar, text_input::number_keypress);
    matabar->installEventFilter(new focus_watch(
        matabar,
        [this] {
            // The amount must be read before the limit drops to 12, because setMaxLength cuts the
            // text already in the box. A grouped amount of 12 digits has three separators and is
            // 15 characters long; cut first, it would lose its last digits.
            const qint64 n = whole_amount(matabar->text());
            matabar->setMaxLength(12);
            // Zero is edited as an empty box, so the user can type an amount without first
            // deleting a 0.
            matabar->setText(n == 0 ? QString() : QString::number(n));
            matabar->setAlignment(Qt::AlignLeft);
        },
        [this] {
            // The limit goes back to 15 before the grouped text is set, or setText would cut it at
            // 12. 123456789012 needs all 15 places once its three separators are in.
            matabar->setMaxLength(15);
            matabar->setText(credit_text(QString::number(whole_amount(matabar->text()))));
            matabar->setAlignment(Qt::AlignRight);
        }));
    matabar2 = hidden_box("matabar2", 30, Frame3);
    matabar3 = hidden_box("matabar3", 30, Frame3);
    matabar4 = hidden_box("matabar4", 30, Frame3);
    matabar5 = hidden_box("matabar5", 30, Frame3);
    matabar_date = hidden_box("matabar_date", 30, Frame3);
    finder::lay_out(k, {{"طبقه بندي", mtabag},  {"شغل", mshoghol},       {"نوع فعاليت", mfaliat}, {"بخش", mbakhsh},
                              {"ارتباط", martabat},   {"كد اقتصادي", meconomy}, {"كد پستي", mpost_code},
                              {"ايميل", me_mail},     {"سايت", minternet},     {"تفصيلي", hasab_list},
                              {"حد اعتبار", matabar}}, 2);
    v->addWidget(Frame3);
    return page;
}

// Puts the remarks box above an inner tab widget, SSTab3, and fills that with the index, staff,
// product, attachment and history pages. It also gives every editable grid of both pages its
// message handler, which ties it to build_details().
QWidget* person_card::build_supplement(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* Frame4 = new QVBoxLayout(page);
    mattach = text_box("mattach", 1000, page, QStringLiteral("ملاحظات"));
    Frame4->addWidget(mattach);
    SSTab3 = new QTabWidget(page);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    Frame4->addWidget(SSTab3);

    // Person indices and further identity fields.
    auto* indices = new QWidget(SSTab3);
    auto* g = new QGridLayout(indices);
    SSDBGrid_shakhes = new ui::item_grid(indices);
    SSDBGrid_shakhes->setObjectName(QStringLiteral("SSDBGrid_shakhes"));
    // The rows are the partner's stored indices: their type is locked, only
    // the value is edited.
    SSDBGrid_shakhes->set_columns({{QStringLiteral("shakhes"), QStringLiteral("شاخص اشخاص"), 2000, 20, false,
                                    lookup_list(72, QStringLiteral("شاخص اشخاص"), true), false, true},
                                   {QStringLiteral("desc"), QStringLiteral("تعريف"), 2500, 50}});
    SSDBGrid_shakhes->set_enter_rule(ui::enter_rule::as_tab);
    // The grid spans layout rows 0 to 5 in column 0, beside the first six field rows, from the
    // mobile number to the sales agent. The fields after those continue below it in columns 1 and
    // 2.
    g->addWidget(SSDBGrid_shakhes, 0, 0, 6, 1);
    MMOBILE = text_box("MMOBILE", 20, indices);
    MFAX1 = text_box("MFAX1", 20, indices, QStringLiteral("پيش شماره"));
    MFAX2 = text_box("MFAX2", 20, indices, QStringLiteral("شماره فکس"));
    mfax3 = text_box("mfax3", 20, indices, QStringLiteral("شماره داخلي فکس"));
    msabat = text_box("msabat", 20, indices);
    mshenaseh = text_box("mshenaseh", 50, indices);
    mnagsh = text_box("mnagsh", 20, indices);
    mperson = text_box("mperson", 20, indices, QStringLiteral("کد پرسنلي"));
    mkharej = check_box("mkharej", QStringLiteral("شرکت خارجي ميباشد"), indices);
    mdollat = check_box("mdollat", QStringLiteral("شرکت دولتي ميباشد"), indices);
    // Both boxes start disabled, so the click handlers below cannot run until other code enables
    // them.
    mkharej->setEnabled(false);
    mdollat->setEnabled(false);
    // A company is either state-owned or foreign, never both.
    connect(mkharej, &QCheckBox::clicked, this, [this](bool on) {
        // setChecked does not emit clicked, so clearing the other box does not call back into its
        // handler. For the same reason the two handlers guard only the user's clicks: code that
        // sets the boxes must itself keep them from both being on. Unticking one leaves both off.
        if (on)
            mdollat->setChecked(false);
    });
    connect(mdollat, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            mkharej->setChecked(false);
    });
    mtob = new ui::data_combo(QStringLiteral("mtob"), {QStringLiteral("نوع شخص")}, 0, indices);
    mtob->fill({{QStringLiteral("مشارکت مدني")}, {QStringLiteral("اتباع غير ايراني")}});
    person_sale_list = new ui::data_combo(QStringLiteral("person_sale_list"),
                                          {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")}, 2,
                                          indices);
    person_sale_list->setToolTip(QStringLiteral(" نماينده فروش"));
    mperson_code_sale = hidden_box("mperson_code_sale", 1000, indices);
    mperson_sale = hidden_box("mperson_sale", 1000, indices);
    connect(person_sale_list, qOverload<int>(&QComboBox::activated), this, [this](int r) {
        // A pick stores the code from column 0 and the shown name side by side. Picking a row with
        // serial 17 puts "17" in mperson_code_sale and its name in mperson_sale, which agent_left
        // later compares with the text in the combo.
        mperson_code_sale->setText(person_sale_list->cell(r, 0));
        mperson_sale->setText(person_sale_list->currentText());
    });
    mdate = new ui::date_box(indices);
    mdate->setObjectName(QStringLiteral("mdate"));
    mdate->setToolTip(QStringLiteral("تاريخ ايجاد"));
    mmatrix = new ui::data_combo(QStringLiteral("mmatrix"), {QStringLiteral("serial"), QStringLiteral("name")}, 0,
                                 indices);
    mmatrix->setToolTip(QStringLiteral("جدول پورسانت"));
    mmatrix->hide();
    for (ui::data_combo* box : {mtob, person_sale_list, mmatrix})
        box->notice = [this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        };
    // The person type and the commission table are only picked, never typed.
    for (ui::data_combo* box : {mtob, mmatrix})
        ui::install_key_filter(box, [](QChar) { return false; });
    // An agent emptied on leaving is the code "0"; an agent typed as the
    // list's current row names takes that row's code.
    auto agent_left = [this] {
        const QString name = person_sale_list->currentText().trimmed();
        if (name.isEmpty()) {
            // mperson_sale keeps the last picked name here. If that name is typed again and the
            // current row still carries it, the code is taken from the row once more in place of
            // "0".
            mperson_code_sale->setText(QStringLiteral("0"));
            return;
        }
        if (name != mperson_sale->text().trimmed())
            return;
        const int row = person_sale_list->currentIndex();
        // The index is -1 when no row is current, and text in an editable combo can differ from
        // the current row's name. Both are checked, so a code is taken only from a row that really
        // bears the name.
        if (row >= 0 && person_sale_list->cell(row, 2).trimmed() == name)
            mperson_code_sale->setText(person_sale_list->cell(row, 0));
    };
    person_sale_list->installEventFilter(new focus_watch(person_sale_list, [] {}, agent_left));
    auto* fax_row = new QHBoxLayout;
    fax_row->addWidget(MFAX1);
    fax_row->addWidget(MFAX2);
    fax_row->addWidget(mfax3);
    int row = 0;
    auto put = [&](const QString& caption, QWidget* w) {
        // The label goes in at the current row and the field then advances the counter. Rows added
        // without put(), such as the fax row with its three boxes, must advance it themselves or
        // the next field would land on top of them.
        g->addWidget(label_of(caption, w, indices), row, 1);
        g->addWidget(w, row++, 2);
    };
    put(QStringLiteral("موبايل مستقيم"), MMOBILE);
    g->addWidget(new QLabel(QStringLiteral("فاكس مستقيم"), indices), row, 1);
    g->addLayout(fax_row, row++, 2);
    put(QStringLiteral("شماره ثبت"), msabat);
    put(QStringLiteral("شناسه ملي"), mshenaseh);
    put(QStringLiteral("نوع شخص"), mtob);
    put(QStringLiteral("نماينده فروش"), person_sale_list);
    put(QStringLiteral("تاريخ ايجاد"), mdate);
    put(QStringLiteral("کد نقش"), mnagsh);
    put(QStringLiteral("کد پرسنلي"), mperson);
    g->addWidget(new QLabel(QStringLiteral("جدول پورسانت"), indices), row, 1);
    g->addWidget(mmatrix, row++, 2);
    g->addWidget(mkharej, row, 1);
    g->addWidget(mdollat, row++, 2);
    SSTab3->addTab(indices, QStringLiteral("شاخص اشخاص"));

    SSDBGrid1 = grid_page(SSTab3, "SSDBGrid1", QStringLiteral("مشخصات كاركنان"));
    auto fixed = [](QStringList entries, const QString& caption) {
        auto list = std::make_shared<ui::drop_down>();
        list->captions = {caption};
        // entries is captured by value because this function is kept in the list and runs after
        // fixed() has returned; a reference would point at a dead argument.
        list->rows = [entries] { return single_column(entries); };
        list->rule = ui::entry_rule::free_text;
        return list;
    };
    SSDBGrid1->set_columns({{QStringLiteral("onvan"), QStringLiteral("عنوان"), 900, 5, false,
                             fixed({QStringLiteral("آقاي"), QStringLiteral("خانم")}, QStringLiteral("عنوان"))},
                            {QStringLiteral("laghab"), QStringLiteral("لقب"), 900, 20, false,
                             fixed({QStringLiteral("مهندس"), QStringLiteral("دكتر")}, QStringLiteral("لقب"))},
                            {QStringLiteral("name"), QStringLiteral("نام"), 1200, 20},
                            {QStringLiteral("family"), QStringLiteral("نام خانوادگي"), 1500, 20},
                            {QStringLiteral("samat"), QStringLiteral("سمت"), 1200, 20, false,
                             lookup_list(13, QStringLiteral("سمت"), false, true)},
                            {QStringLiteral("inner"), QStringLiteral("داخلي"), 700, 5, true},
                            {QStringLiteral("number"), QStringLiteral("شماره"), 1300, 50}});
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);

    SSDBGrid_part = grid_page(SSTab3, "SSDBGrid_part", QStringLiteral("محصولات"));
    const QStringList part_captions = {QStringLiteral("كد كالا"), QStringLiteral("نام كالا"), QStringLiteral("واحد کالا")};
    auto by_number = std::make_shared<ui::drop_down>();
    by_number->captions = part_captions;
    by_number->rows = [this] { return active_parts(conn(), company(), kind_.parts_code_by_name); };
    // A pick in either column fills the other: choosing by code copies list column 1, the name,
    // into part_name, while by_name copies column 0, the code, into part. The numbers are
    // positions in part_captions, so reordering the list's columns means changing them too.
    by_number->fills = {{1, QStringLiteral("part_name")}};
    by_number->positioning = ui::list_position::prefix;
    auto by_name = std::make_shared<ui::drop_down>();
    by_name->captions = part_captions;
    by_name->shown = 1;
    // part_filter_ is read each time this function runs, so a filter set by F9 counts from the
    // next reading of the rows. The list by code does not use it.
    by_name->rows = [this] { return parts_named(active_parts(conn(), company(), true), part_filter_); };
    by_name->fills = {{0, QStringLiteral("part")}};
    by_name->positioning = ui::list_position::prefix;
    SSDBGrid_part->set_columns({{QStringLiteral("part"), QStringLiteral("كد كالا"), 1400, 20, false, by_number},
                                {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 2500, 100, false, by_name},
                                {QStringLiteral("fee"), QStringLiteral("في"), 1200, 15, true},
                                {QStringLiteral("desc"), QStringLiteral("توضيحات"), 2500, 100}});
    SSDBGrid_part->set_enter_rule(ui::enter_rule::as_tab);
    // ssdbgrid2 is created in build_details(), so that page must already exist when this loop
    // runs; in the other order the loop would call through a pointer not yet set.
    for (ui::item_grid* grid : {SSDBGrid_part, SSDBGrid_shakhes, SSDBGrid1, ssdbgrid2})
        grid->set_notice([this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        });
    // F9 narrows the name list to the parts whose name holds the row's name.
    auto narrow = [this] {
        // Without an acting row the filter becomes empty. Otherwise it is the row's name without
        // surrounding blanks, so " bolt " filters by "bolt".
        const int row = SSDBGrid_part->acting_row();
        part_filter_ = row < 0 ? QString()
                               : SSDBGrid_part->cell(row, SSDBGrid_part->column_of(QStringLiteral("part_name"))).trimmed();
    };
    SSDBGrid_part->installEventFilter(new key_watch(SSDBGrid_part, Qt::Key_F9, narrow));
    // An event filter sees only the events of the object it is installed on, and the viewport is a
    // widget of its own, so it gets a second watch with the same action.
    SSDBGrid_part->viewport()->installEventFilter(new key_watch(SSDBGrid_part, Qt::Key_F9, narrow));

    SSDBGrid10 = grid_page(SSTab3, "SSDBGrid10", QStringLiteral("ضمائم"));
    // The attachments object gets a function that returns the connection, not the connection
    // itself, so it can ask for the current one whenever it needs it.
    attachments = new person_attachments(SSDBGrid10, kind_.family->attachment_kind,
                                         [this]() -> db::connection& { return conn(); }, ask_, this);
    attachments->record = held_record();

    history = grid_page(SSTab3, "history", QStringLiteral("اطلاعات ثبت"));
    history->set_columns({{QStringLiteral("carbar"), QStringLiteral("نام کاربر"), 1800},
                          {QStringLiteral("amal"), QStringLiteral("نوع عمل"), 1200},
                          {QStringLiteral("zaman"), QStringLiteral("تاريخ / زمان"), 2200},
                          {QStringLiteral("aa"), kind_.history_last_caption, 300}});
    history->set_view_only();
    return page;
}

// Builds the list grid from the columns of this kind of card, then the progress row, the option
// boxes, the three send buttons and the frame that assigns a sales agent. list_columns has to
// contain a column named "serial", since both directions of the tab switch look partners up by it.
QWidget* person_card::build_list_tab(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);
    SSDBGrid3 = new ui::item_grid(page);
    SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
    std::vector<ui::grid_column> columns;
    std::vector<std::pair<QString, QString>> listed;
    for (const person_list_column& c : *kind_.list_columns) {
        columns.push_back({QString::fromLatin1(c.column), QString::fromUtf8(c.caption), 1200});
        listed.emplace_back(QString::fromUtf8(c.caption), QString::fromLatin1(c.column));
    }
    // The field list is made from the card kind's own columns, before the index columns are added
    // to the grid, so those are not among the fields passed on.
    list_fields_ = finder::list_fields(listed);
    // The index columns are named from 1, shakhes1, shakhes2 and so on up to index_columns. They
    // start hidden and without a caption; the shakhes box below calls show_index_columns() when
    // clicked.
    for (int i = 1; i <= index_columns; ++i) {
        ui::grid_column c{QStringLiteral("shakhes") + QString::number(i), QString(), 1200};
        c.hidden = true;
        columns.push_back(c);
    }
    SSDBGrid3->set_columns(std::move(columns));
    SSDBGrid3->set_view_only();
    SSDBGrid3->set_reports_position(true);
    v->addWidget(SSDBGrid3);
    // The reading of a long search's rest: its bar and its cancel, shown only meanwhile.
    auto* filling = new QHBoxLayout;
    list_progress = new QProgressBar(page);
    list_progress->setObjectName(QStringLiteral("list_progress"));
    list_progress->setVisible(false);
    list_cancel = new QPushButton(QStringLiteral("انصراف"), page);
    list_cancel->setObjectName(QStringLiteral("list_cancel"));
    // Keeps Enter in a dialog from pressing the cancel button by way of Qt's automatic default.
    list_cancel->setAutoDefault(false);
    list_cancel->setVisible(false);
    connect(list_cancel, &QPushButton::clicked, this, [this] { cancel_list_fill(); });
    filling->addWidget(list_progress, 1);
    filling->addWidget(list_cancel);
    v->addLayout(filling);
    list_fill_ = new ui::background_rows(this);
    // The bar turns busy as the rest's reading starts, after the first
    // screen is drawn: a busy bar's drawing is costly, and drawn with the
    // first rows it would hold them up.
    list_fill_->on_start = [this] { list_progress->setRange(0, 0); };
    list_fill_->on_rows = [this](std::vector<QStringList> rows, int done, int total) {
        SSDBGrid3->append_rows(std::move(rows));
        // The bar follows the grid's own row count, which also holds the rows shown before the
        // background reading began, so done is not needed.
        const int listed = SSDBGrid3->data_row_count();
        // Giving the bar a maximum above 0 ends its busy state. The larger number is used because
        // QProgressBar ignores a value above its maximum: 200 listed of 500 shows 200/500, while
        // 520 listed with a total of 500 shows 520/520.
        list_progress->setMaximum(std::max(total, listed));
        list_progress->setValue(listed);
        Q_UNUSED(done);
    };
    list_fill_->on_end = [this](bool complete, std::exception_ptr failure) { fill_ended(complete, failure); };
    auto* boxes = new QHBoxLayout;
    shakhes = check_box("shakhes", QStringLiteral("اطلاعات شاخص"), page);
    post = check_box("post", QStringLiteral("آدرس / كد پستي"), page);
    memail = check_box("memail", QStringLiteral("ايميل / سايت"), page);
    tabag = check_box("tabag", QStringLiteral("طبقه بندي"), page);
    city = check_box("city", QStringLiteral("استان ..."), page);
    label = check_box("label", QStringLiteral("ليبل "), page);
    tel = check_box("tel", QStringLiteral("تلفن"), page);
    desc = check_box("desc", QStringLiteral("توضيحات"), page);
    address = check_box("address", QStringLiteral("آدرس / کد اقتصادي"), page);
    for (QCheckBox* b : {shakhes, post, memail, tabag, city, label, tel, desc, address})
        boxes->addWidget(b);
    connect(shakhes, &QCheckBox::clicked, this, [this] { show_index_columns(); });
    v->addLayout(boxes);
    auto* senders = new QHBoxLayout;
    // Each entry holds the address of a member pointer, so one loop can create the button and
    // store it in sms, outlook or winfax.
    const struct {
        QPushButton** button;
        const char* name;
        const char* tip;
        messaging::list_kind kind;
    } handovers[] = {{&sms, "sms", "ارسال پيام کوتاه", messaging::list_kind::sms},
                     {&outlook, "outlook", "ارسال ايميل", messaging::list_kind::mail},
                     {&winfax, "winfax", "ارسال فکس", messaging::list_kind::fax}};
    for (const auto& h : handovers) {
        *h.button = new QPushButton(QString::fromUtf8(h.tip), page);
        (*h.button)->setObjectName(QString::fromLatin1(h.name));
        (*h.button)->setToolTip(QString::fromUtf8(h.tip));
        senders->addWidget(*h.button);
        // The kind is copied into a local for the lambda to capture by value. h refers to a table
        // that is gone once this function returns, long before a click.
        const int kind = static_cast<int>(h.kind);
        connect(*h.button, &QPushButton::clicked, this, [this, kind] { hand_over(kind); });
    }
    senders->addStretch();
    v->addLayout(senders);

    auto* SSFrame1 = new QGroupBox(page);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* f = new QHBoxLayout(SSFrame1);
    person_sale_list2 = new ui::data_combo(QStringLiteral("person_sale_list2"),
                                           {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")}, 2,
                                           SSFrame1);
    person_sale_list2->set_source([this] { return sales_agents(conn(), company()); });
    person_sale_list2->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    m_update1 = new QPushButton(QStringLiteral("ثبت نماينده فروش"), SSFrame1);
    m_update1->setObjectName(QStringLiteral("m_update1"));
    m_update1->setToolTip(QStringLiteral("ثبت نماينده فروش بر روي اطلاعات اشخاص"));
    m_update1->setAutoDefault(false);
    connect(m_update1, &QPushButton::clicked, this, [this] { agent_to_list(); });
    f->addWidget(new QLabel(QStringLiteral("نماينده فروش"), SSFrame1));
    f->addWidget(person_sale_list2, 1);
    f->addWidget(m_update1);
    v->addWidget(SSFrame1);
    return page;
}


// Acts on the tab just opened: 0 loads the partner selected in the list, 2 moves the list to the
// partner on the card unless a search is being shown, and 3 opens the further pages for the loaded
// partner. Other tabs need nothing.
void person_card::tab_chosen(int index) {
    // A partner being entered keeps the card on its first tab.
    if (is_new_) {
        // Where this change of tab is signalled back here, the second call arrives with index 0
        // and simply returns, so it does not loop.
        if (index != 0)
            SSTab1->setCurrentIndex(0);
        return;
    }
    // QTabWidget already reports a current tab when its first page is added, so changes before the
    // card is activated must not load or select anything.
    if (!card_activated_)
        return;
    if (index == 0)
        list_to_card();
    else if (index == 2 && !showing_search_)
        reported([this] {
            const QStringList codes = listed_codes();
            // With no codes last would be -1, and std::clamp is undefined when its upper bound
            // lies below the lower one.
            if (codes.isEmpty())
                return;
            const QString code = mserial->currentText().trimmed();
            const int last = static_cast<int>(codes.size()) - 1;
            // currentRow() is -1 when nothing is selected; the clamp turns that into the first
            // row.
            int row = std::clamp(SSDBGrid3->currentRow(), 0, last);
            // Walks from the current row towards the card's code, which works when the codes
            // ascend as text. With 0010, 0020, 0030 and the card on 0030, the walk from row 0 ends
            // at row 2. A code not in the list stops at the end it was walking to: 0025 sought
            // from row 0 also ends at row 2. Text order puts "10" before "9", so codes of unequal
            // length do not sort by number.
            if (codes[row] < code) {
                while (row < last && codes[row] != code)
                    ++row;
            } else {
                while (row > 0 && codes[row] != code)
                    --row;
            }
            SSDBGrid3->setCurrentCell(row, SSDBGrid3->column_of(QStringLiteral("serial")));
        });
    else if (index == 3)
        pages->open_for(loaded_serial_);
}

// Takes the serial from the list's current row and loads that partner into the card through
// copy_to_mem(). An empty list changes nothing.
void person_card::list_to_card() {
    const int rows = SSDBGrid3->data_row_count();
    if (rows == 0)
        return;
    // Rows without a selection give -1, which becomes 0, so the first listed partner is loaded.
    const int row = std::clamp(SSDBGrid3->currentRow(), 0, rows - 1);
    const QString code = SSDBGrid3->cell(row, SSDBGrid3->column_of(QStringLiteral("serial"))).trimmed();
    // Returning to the partner already on the card reads nothing again, so a look at the list does
    // not overwrite what has been typed in the card.
    if (code == mserial->currentText().trimmed())
        return;
    // code is captured by reference, which relies on reported() running the function before it
    // returns.
    reported([this, &code] {
        // A listed partner deleted meanwhile leaves the card as it was.
        if (copy_to_mem(code))
            browsing_buttons();
    });
}

}  // namespace partners
