/*
 * Supplies the replication monitor's wording and the table that maps server state words to
 * Persian. The header lists also fix the shape of the grids, because the form takes its column
 * count from them and rewrites certain cells by position.
 */
#pragma once

#include <QString>
#include <QStringList>

// What the replication monitor says to its user.
namespace administration {

inline const QString replication_explanation = QStringLiteral(
    " اين فرم وضعيت همسان سازي بانک اطلاعاتي سال مالي جاري را نشان ميدهد: انتشارهاي آن، جايگاه هاي همسان سازي سرور و "
    "مشتركيني كه اكنون به سرور متصل هستند. همسان سازي را مدير سرور راه اندازي ميكند و اين فرم چيزي را تغيير نميدهد ");
inline const QString publications_label = QStringLiteral(" انتشارهاي اين بانک اطلاعاتي : ");
inline const QString no_publication = QStringLiteral(" اين بانک اطلاعاتي در همسان سازي شركت ندارد ");
inline const QString slots_caption = QStringLiteral(" جايگاه هاي همسان سازي سرور ");
inline const QString subscribers_caption = QStringLiteral(" مشتركين متصل به سرور ");
inline const QString refresh_caption = QStringLiteral("بروزآوري");

// The order has to match the cells of each slot row: describe_replication replaces index 2, the
// state, with one of the two slot texts below.
inline const QStringList slot_headers = {QStringLiteral("نام جايگاه"), QStringLiteral("افزونه"),
                                         QStringLiteral("وضعيت"), QStringLiteral("قديمي ترين موقعيت لازم")};
// Index 1 is the address, replaced by local_address when empty, and index 2 is the state, looked
// up in subscriber_states. Moving a column here means changing those indexes too.
inline const QStringList subscriber_headers = {QStringLiteral("نام مشترك"), QStringLiteral("نشاني"),
                                               QStringLiteral("وضعيت"), QStringLiteral("موقعيت ارسال شده"),
                                               QStringLiteral("موقعيت اعمال شده")};

inline const QString slot_in_use = QStringLiteral("در حال استفاده");
inline const QString slot_idle = QStringLiteral("بدون استفاده");
// A subscriber on the server's own machine, reached through its socket.
inline const QString local_address = QStringLiteral("همين سرور");

// A subscriber's state in the server's word, and in the user's.
struct subscriber_state {
    const char* server;
    const char* shown;
};
// Plain char pointers allow a constexpr table. The server words are compared as Latin-1, while the
// Persian texts are decoded as UTF-8 when shown.
inline constexpr subscriber_state subscriber_states[] = {
    {"startup", "در حال شروع"},
    {"catchup", "در حال رسيدن به سرور"},
    {"streaming", "در حال دريافت تغييرات"},
    {"backup", "در حال پشتيبان گيري"},
    {"stopping", "در حال توقف"},
};

}  // namespace administration
