/*
 * Builds the text of the new-features window and the window itself. The notes stand in one fixed
 * list, release_notes_text() joins them into paragraphs, and the constructor puts the result into
 * a read-only box. Two constants pick out the group of remote-office notes by position, so they
 * and the order of the list must change together.
 */
#include "main_window/print/new_features.h"

#include "platform/ui/escape_close.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace main_window::print {

namespace {

const QString window_caption = QStringLiteral("امكانات جديد");

// The three notes on working from remote offices, which stand together.
constexpr int first_remote_note = 5;
// With the first at index 5 the group is indexes 5, 6 and 7, counted from 0. A note put in or
// taken out before the group shifts it, and first_remote_note must follow.
constexpr int remote_notes = 3;

}  // namespace

const QStringList& release_notes() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QStringList notes = {
        QStringLiteral("عمومي : مهم  روشهاي ارتباط با مشتريان و ارائه خدمات پشتيباني تغيير يافته است ، جهت اطلاع از روشهاي جديد با واحد پشتيباني تماس حاصل فرماييد"),
        QStringLiteral("عمومي : مهم مهم مهم  امكان ارسال پيام كوتاه ، فكس و ايميل از داخل برنامه و بدون نياز به برنامه هاي جانبي ارسال نامه و فكس"),
        QStringLiteral("انبارداري و خريد و فروش : بسيار کاربردي  امكان تعريف رنگ و عرض به عنوان مشخصه هاي كالا در اسناد انبار و اسناد فروش"),
        QStringLiteral("عمومي : امكان رسم نمودار براي كليه گزارشات سيستم"),
        QStringLiteral("حسابداري مالي : اضافه شدن گزارشات استاندارد دفتر كل ، دفتر روزنامه ، ترازنامه و صورت سود و زيان"),
        QStringLiteral("عمومي : مهم مهم مهم  امكان كار از دفاتر و شعب راه دور از طريق اينترنت"),
        QStringLiteral("عمومي : براي كار از راه دور فقط آدرس سرور اصلي در فرم ورود به سيستم وارد مي گردد"),
        QStringLiteral("عمومي : در كار از راه دور نيازي به نصب برنامه هاي جانبي ارتباطي در شعب نمي باشد"),
        QStringLiteral("عمومي : مهم  امكان تقسيم فايل پشتيباني بزرگ به چند قطعه جهت ارسال با ايميل و بازيابي اطلاعات از روي قطعات"),
        QStringLiteral("عمومي : محافظت از فايلهاي پشتيباني در برابر بازيابي در محلي غير از شركت"),
        QStringLiteral("عمومي : يك واحد بزرگتر شدن و پررنگ شدن فونت گزارشات چاپي"),
        QStringLiteral("عمومي : بسيار کاربردي  روش جديد انتقال اطلاعات به صفحه گسترده اكسل"),
        QStringLiteral("عمومي : كليد جمع ستون جهت جمع زدن ستون انتخاب شده هر گزارش"),
        QStringLiteral("خريد و فروش : گزارش مالي و كالايي خريداران و فروشندگان"),
        QStringLiteral("خريد و فروش : مهم  امكان تعريف چند قيمت فروش براي هر كالا همراه با جستجو"),
        QStringLiteral("خريد و فروش : امكان سرشكن نمودن تخفيف فاكتور بر روي رديفهاي فاكتور"),
        QStringLiteral("عمومي : درصد بزرگنمايي فرمها براي صفحه نمايشهاي با وضوح بالا"),
        QStringLiteral("حسابداري مالي : بسيار کاربردي  مرور حسابها در چهار سطح"),
        QStringLiteral("خريد و فروش : چاپ سري فاكتورهاي خريد و فروش"),
        QStringLiteral("انبارداري و حسابداري انبار : چاپ سري رسيدها و حواله هاي انبار"),
        QStringLiteral("عمومي : مهم  تعيين ساعت يادآوري روزانه تهيه پشتيباني از اطلاعات"),
        QStringLiteral("عمومي : تنظيمات صفحه چاپي براي هر گزارش به صورت جداگانه"),
        QStringLiteral("انبارداري و خريد و فروش : ستون كارتن به عنوان واحد دوم كالا"),
        QStringLiteral("خريد و تداركات : نوع دوم سند حسابداري از اسناد خريد"),
        QStringLiteral("پرسنلي و حقوق دستمزد : بسيار کاربردي  جستجوي پرسنل با قسمتي از نام با كليد F9"),
        QStringLiteral("حسابداري مالي : بسيار کاربردي  جستجوي حسابها با قسمتي از نام با كليد F9"),
        QStringLiteral("انبارداري و حسابداري انبار : بسيار کاربردي  جستجوي كالا با قسمتي از نام با كليد F9"),
        QStringLiteral("خريد و فروش : بسيار کاربردي  جستجوي اشخاص تجاري با قسمتي از نام با كليد F9"),
        QStringLiteral("پرسنلي و حقوق دستمزد : فرم چاپي ليست حقوق جهت بيمه تكميلي"),
        QStringLiteral("حقوق و دستمزد : امكان ضرايب اضافه كار و كسورات بيش از صد"),
    };
    return notes;
}

QString release_notes_text() {
    // The lone line break makes the empty line above the first note.
    QString text = QStringLiteral("\n");
    const QStringList& notes = release_notes();
    for (int i = 0; i < notes.size(); ++i) {
        text += notes[i] + QLatin1Char('\n');
        // True for every note of the group but its last: with 5 and 3 that is i = 5 and i = 6,
        // since 5 + 3 - 1 = 7 is excluded. Those two get only their own line break; note 7 gets
        // the second one, which sets the group apart from note 8.
        const bool remote_before_last = i >= first_remote_note && i < first_remote_note + remote_notes - 1;
        if (!remote_before_last)
            text += QLatin1Char('\n');
    }
    return text;
}

// Fills the box once, so the window shows the notes as they stood when it was made. The object
// name is the same string the form is registered under.
help_system_new::help_system_new(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_system_new"));
    setWindowTitle(window_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Owned by this window through Qt's parent link; the public pointer only borrows it and must
    // not be deleted by a caller.
    attach = new QPlainTextEdit(this);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setReadOnly(true);
    attach->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    attach->setPlainText(release_notes_text());
    // A layout made with the window as its parent installs itself, so the box fills the window and
    // follows its size.
    auto* column = new QVBoxLayout(this);
    column->addWidget(attach);
    // The size before zoom. It has to be set before place_form, since centring depends on the
    // width.
    resize(720, 480);
    // At the top, centred for the width the zoom will give it.
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    ui::install_escape_close(this);
}

}  // namespace main_window::print
