/*
 * Merges table declarations from many places into one catalogue and refuses those that contradict
 * each other. The table methods only collect, in lower case, and return the table for chaining;
 * the comparing is done in catalogue::add, which takes columns first, then the fill factor, then
 * indexes. A conflict thrown midway leaves the parts already merged in place. Only the revision
 * counter is atomic, so declaring must be finished before other threads read a catalogue.
 */
#include "schema/catalogue.h"

#include "platform/db/sql_literal.h"

#include <atomic>

namespace schema {
namespace {

// A default as the table's definition writes it ("" when there is none).
QString default_sql(const QVariant& v) {
    // A null string goes on to db::sql_literal; a null of another type, like an invalid variant,
    // counts as no default.
    if (!v.isValid() || (v.isNull() && v.metaType().id() != QMetaType::QString))
        return {};
    return db::sql_literal(v);
}

// What two declarations of one column disagree on, or empty.
QString disagreement(const column& a, const column& b) {
    if (!(a.type == b.type) || a.identity != b.identity)
        return QStringLiteral("as %1 and as %2").arg(a.identity ? QStringLiteral("identity") : a.type.declared(),
                                                     b.identity ? QStringLiteral("identity") : b.type.declared());
    if (a.nullable != b.nullable)
        return QStringLiteral("NULL and NOT NULL");
    // Defaults are compared as SQL text, so variants of different C++ types that are written alike
    // agree.
    if (default_sql(a.default_value) != default_sql(b.default_value))
        return QStringLiteral("with default %1 and with default %2")
            .arg(default_sql(a.default_value).isEmpty() ? QStringLiteral("none") : default_sql(a.default_value),
                 default_sql(b.default_value).isEmpty() ? QStringLiteral("none") : default_sql(b.default_value));
    return {};
}

}  // namespace

table::table(const QString& name) : name_(name.toLower()) {}

// A name repeated within one declaration is not noticed here; catalogue::add compares the second
// with the first.
table& table::col(const QString& name, db::column_type type, QVariant default_value, nullability n) {
    column c;
    c.name = name.toLower();
    c.type = type;
    c.nullable = n == nullable;
    c.default_value = std::move(default_value);
    columns_.push_back(std::move(c));
    return *this;
}

table& table::req(const QString& name, db::column_type type, QVariant default_value) {
    return col(name, type, std::move(default_value), not_null);
}

table& table::identity(const QString& name) {
    column c;
    c.name = name.toLower();
    c.type = db::types::bigint();
    c.nullable = false;
    c.identity = true;
    columns_.push_back(std::move(c));
    return *this;
}

// A second call for the same column replaces the first action.
table& table::fill_in(fill_in_action action) {
    if (columns_.empty())
        throw conflict("fill-in without a column in " + name_.toStdString());
    columns_.back().fill_in = std::move(action);
    return *this;
}

// The columns are not checked here, since an earlier declaration may supply them; catalogue::add
// does that.
table& table::idx(const QString& name, const QStringList& columns, bool unique) {
    QStringList lower;
    for (const QString& c : columns)
        lower << c.toLower();
    indexes_.push_back(index{name.toLower(), lower, unique});
    return *this;
}

// idx has just appended the index, so back() is the one to mark.
table& table::code_idx(const QString& name, const QStringList& columns, const QStringList& code_columns) {
    idx(name, columns);
    for (const QString& c : code_columns)
        indexes_.back().code_columns << c.toLower();
    return *this;
}

// 0 cannot be set, as it stands for no declared share.
table& table::fill_factor(int percent) {
    if (percent < 10 || percent > 100)
        throw conflict("fill factor out of 10..100 in " + name_.toStdString());
    fill_factor_ = percent;
    return *this;
}

// The pointer goes into a vector: adding a column to this table may leave it dangling.
const column* table::find(const QString& column_name) const {
    for (const column& c : columns_)
        if (c.name.compare(column_name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {
quint64 next_revision() {
    static std::atomic<quint64> last{0};
    return ++last;
}
}  // namespace

void catalogue::add(const table& declaration) {
    // Taken before any merging, so even an add that throws halfway leaves a new number for the
    // changed content.
    revision_ = next_revision();
    auto it = tables_.find(declaration.name());
    // A new table starts empty and goes through the same merge, so its own repeats are checked
    // too.
    if (it == tables_.end()) {
        table fresh(declaration.name());
        tables_.emplace(declaration.name(), fresh);
        order_.push_back(declaration.name());
        it = tables_.find(declaration.name());
    }
    table& target = it->second;
    for (const column& c : declaration.columns()) {
        if (const column* existing = target.find(c.name)) {
            // The first declaration would silently win: refuse instead, so two
            // areas never believe different things of one column.
            const QString differs = disagreement(*existing, c);
            if (!differs.isEmpty())
                throw conflict(QStringLiteral("column %1.%2 declared %3").arg(target.name(), c.name, differs).toStdString());
            // Actions cannot be compared, so the first one given stays and later ones are dropped
            // silently.
            if (c.fill_in && !existing->fill_in)
                const_cast<column*>(existing)->fill_in = c.fill_in;
            continue;
        }
        target.columns_.push_back(c);
    }
    // 90 followed by an undeclared share stays 90; 90 followed by 80 throws.
    if (declaration.fill_factor() != 0) {
        if (target.fill_factor_ != 0 && target.fill_factor_ != declaration.fill_factor())
            throw conflict(QStringLiteral("fill factor of %1 declared as %2 and as %3")
                               .arg(target.name())
                               .arg(target.fill_factor_)
                               .arg(declaration.fill_factor())
                               .toStdString());
        target.fill_factor_ = declaration.fill_factor();
    }
    for (const index& i : declaration.indexes()) {
        bool known = false;
        for (const index& e : target.indexes_)
            if (e.name == i.name) {
                // The order of the columns counts: (company, serial) and (serial, company) under
                // one name conflict.
                if (e.columns != i.columns || e.unique != i.unique || e.code_columns != i.code_columns)
                    throw conflict(QStringLiteral("index %1 of %2 declared twice differently")
                                       .arg(i.name, target.name())
                                       .toStdString());
                known = true;
            }
        if (!known)
            target.indexes_.push_back(i);
    }
    // Runs after the merge, so an index may name columns from this or an earlier declaration, not
    // from a later one.
    for (const index& i : target.indexes_)
        for (const QString& c : i.columns)
            if (!target.find(c))
                throw conflict(QStringLiteral("index %1 of %2 names no column %3")
                                   .arg(i.name, target.name(), c)
                                   .toStdString());
}

// Map entries do not move, so the pointer holds through later adds until clear().
const table* catalogue::find(const QString& name) const {
    const auto it = tables_.find(name.toLower());
    return it == tables_.end() ? nullptr : &it->second;
}

std::vector<const table*> catalogue::tables() const {
    std::vector<const table*> result;
    result.reserve(order_.size());
    for (const QString& n : order_)
        result.push_back(&tables_.at(n));
    return result;
}

// Back to the number for empty; the next add draws a fresh one, so results cached by revision are
// not mistaken for the new content.
void catalogue::clear() {
    tables_.clear();
    order_.clear();
    revision_ = 0;
}

// An undeclared table gives a function that answers nullopt for every column.
db::declared_type declared_types(const catalogue& tables, const QString& table_name) {
    const table* t = tables.find(table_name);
    return [t](const QString& column_name) -> std::optional<db::column_type> {
        const column* c = t ? t->find(column_name) : nullptr;
        if (!c)
            return std::nullopt;
        return c->type;
    };
}

catalogue& global_catalogue() {
    static catalogue instance;
    return instance;
}

// hasab_sanad and voucher_paygir give hasab_sanad_voucher_paygir. PostgreSQL keeps 63 bytes of a
// name, and ensure_schema looks indexes up by this result, so names must differ within their first
// 63 characters.
QString index_name(const QString& table, const QString& index) {
    return (table + QStringLiteral("_") + index).toLower().left(63);
}

}  // namespace schema
