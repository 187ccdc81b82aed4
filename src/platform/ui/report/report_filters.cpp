/*
 * Builds the filter_spec records that a report form declares, and turns the values held under
 * their names into SQL conditions. The builders only fill in a record. Later report_filters looks
 * values up by box name, and the condition methods add a clause with its bound value for each
 * filter in use, returning themselves so that calls chain. The box names tie the two halves
 * together.
 */
#include "platform/ui/report/report_filters.h"

#include "platform/db/decimal.h"
#include "platform/text/persian_date.h"
#include "platform/ui/program_hooks.h"

#include <QLineEdit>

namespace ui {

// --- declarations ---------------------------------------------------------

filter_spec date_range(const QString& from, const QString& to, const QString& button) {
    filter_spec f;
    f.kind = filter_kind::date_pair;
    f.name = from;
    f.name2 = to;
    f.label = QStringLiteral("از تاريخ");
    f.copy_button = button;
    return f;
}

filter_spec date_pair(const QString& from, const QString& to, const QString& label, const QString& button) {
    filter_spec f = date_range(from, to, button);
    f.label = label;
    return f;
}

// Both box names come from `column`: "price" gives mprice1, mprice2 and the button mprice_to.
// condition::add_range rebuilds the first two by the same pattern, so a change here must be made
// there too.
filter_spec number_pair(const QString& column, const QString& label) {
    filter_spec f;
    f.kind = filter_kind::number_pair;
    f.name = QStringLiteral("m") + column + QStringLiteral("1");
    f.name2 = QStringLiteral("m") + column + QStringLiteral("2");
    f.label = label;
    f.copy_button = QStringLiteral("m") + column + QStringLiteral("_to");
    return f;
}

filter_spec text_pair(const QString& from, const QString& to, const QString& label, const QString& button,
                      int max_length) {
    filter_spec f;
    // Shares the number pair's kind; digits_only is what sets it apart. The names are taken as
    // given, so add_range finds these boxes only if they follow its m...1 and m...2 pattern.
    f.kind = filter_kind::number_pair;
    f.name = from;
    f.name2 = to;
    f.label = label;
    f.copy_button = button;
    f.digits_only = false;
    f.max_length = max_length;
    return f;
}

// Returns a closure that holds both length limits by value. Text that does not parse as a number
// goes back in the box as it is, less its commas and outer spaces.
figure_reformat whole_figures(int typed, int left) {
    return [typed, left](QLineEdit* box, bool focused) {
        QString text = box->text().trimmed().remove(QLatin1Char(','));
        if (const std::optional<db::decimal> n = db::decimal::parse(text)) {
            const db::decimal whole = n->rounded(0);
            text = whole.is_zero() ? QString() : whole.to_string(0);
            if (!focused) {
                // Commas go in from the right, so the positions still to come do not shift, and
                // `first` keeps one from landing behind the minus sign: -1234567 becomes
                // -1234,567, then -1,234,567, while -123 stays as it is.
                const int first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
                for (int i = int(text.size()) - 3; i > first; i -= 3)
                    text.insert(i, QLatin1Char(','));
            }
        }
        // The limit is set before the text because QLineEdit cuts text to the limit in force.
        // `left` has to leave room for the commas: 1234567 takes nine characters once grouped.
        box->setMaxLength(focused ? typed : left);
        box->setText(text);
    };
}

filter_spec list_filter(const QString& name, const QString& label, list_source source, int key_column,
                        int display_column, QStringList headings) {
    filter_spec f;
    f.kind = filter_kind::list;
    f.name = name;
    f.label = label;
    f.source = std::move(source);
    f.key_column = key_column;
    f.display_column = display_column;
    f.headings = std::move(headings);
    return f;
}

filter_spec text_filter(const QString& name, const QString& label, const QString& preset) {
    filter_spec f;
    f.kind = filter_kind::text;
    f.name = name;
    f.label = label;
    f.preset = preset;
    return f;
}

filter_spec check_filter(const QString& name, const QString& label) {
    filter_spec f;
    f.kind = filter_kind::check;
    f.name = name;
    f.label = label;
    return f;
}

filter_spec month_picker(month_rule rule, bool typing) {
    filter_spec f;
    f.kind = filter_kind::month;
    f.name = QStringLiteral("mah");
    f.label = QStringLiteral("ماه");
    f.on_month = std::move(rule);
    f.typing = typing;
    return f;
}

// A month picker with a fixed rule that needs no query; the name and label month_picker gives are
// replaced afterwards.
filter_spec month_filter(const QString& name, const QString& preset) {
    filter_spec f = month_picker(
        [](int month, const QString& from, const QString& to, db::connection&) {
            // Each end keeps its own year, the first five characters with the slash: month 7 turns
            // a from date of 1402/01/15 into 1402/07/01. The zero padding keeps the month at two
            // digits.
            const QString mm = QStringLiteral("%1/").arg(month, 2, 10, QLatin1Char('0'));
            return std::optional(std::pair(from.left(5) + mm + QStringLiteral("01"),
                                           to.left(5) + mm + QString::number(calendar::month_filter_last_day(month))));
        },
        false);
    f.name = name;
    f.label.clear();
    f.preset = preset;
    return f;
}

filter_spec choice_filter(const QString& name, const QString& label, QStringList entries,
                          std::function<void(report_form&)> changed) {
    filter_spec f;
    f.kind = filter_kind::choice;
    f.name = name;
    f.label = label;
    f.entries = std::move(entries);
    f.typing = false;
    f.changed = std::move(changed);
    return f;
}

// Both ends get the same date, a range of one day. The unused connection is there to fit
// default_dates_function.
std::pair<QString, QString> login_date_defaults(db::connection&) {
    const QString d = ui::login_date();
    return {d, d};
}

// --- filter values and conditions -------------------------------------------

QString report_filters::text(const QString& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? QString() : it->second;
}

// An unknown name counts as not filled. The last test catches a date box's bare slashes, whose
// outer blanks the trim has taken away.
bool report_filters::filled(const QString& name) const {
    const QString t = text(name).trimmed();
    return !t.isEmpty() && text(name) != calendar::empty_date && t != QLatin1String("/  /");
}

// An unknown name gives a null QVariant, which add_key takes as no condition.
QVariant report_filters::key(const QString& name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? QVariant() : it->second;
}

QString report_filters::number(const QString& name) const {
    return text(name).trimmed().remove(QLatin1Char(','));
}

// Each end stands alone: with only the first box filled the range is open upwards, and with
// neither nothing is added. Commas are dropped before binding, so 1,200 is bound as 1200.
condition& condition::add_range(const QString& column, const report_filters& f, const QString& box_column) {
    const QString from = QStringLiteral("m") + box_column + QStringLiteral("1");
    const QString to = QStringLiteral("m") + box_column + QStringLiteral("2");
    if (f.filled(from))
        add(column + QStringLiteral(" >= ?"), {f.number(from)});
    if (f.filled(to))
        add(column + QStringLiteral(" <= ?"), {f.number(to)});
    return *this;
}

// Unlike add_range, takes the full box names and binds the text untouched.
condition& condition::add_date_bounds(const QString& column, const report_filters& f, const QString& from,
                                      const QString& to) {
    if (f.filled(from))
        add(column + QStringLiteral(" >= ?"), {f.text(from)});
    if (f.filled(to))
        add(column + QStringLiteral(" <= ?"), {f.text(to)});
    return *this;
}

condition& condition::add_key(const QString& column, const report_filters& f, const QString& list) {
    const QVariant k = f.key(list);
    // Only a null key leaves the condition out; a key of 0 is not null and still filters.
    if (!k.isNull())
        add(column + QStringLiteral(" = ?"), {k});
    return *this;
}

condition& condition::add_text(const QString& column, const report_filters& f, const QString& box) {
    if (f.filled(box))
        add(column + QStringLiteral(" = ?"), {f.text(box).trimmed()});
    return *this;
}

}  // namespace ui
