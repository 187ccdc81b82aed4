#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}

namespace base_data {

// A coded master whose code can be merged into another one's across the
// family's tables, or whose record can take a new name: its table, code and
// name columns, the columns that refer to it, and the texts and control
// names of the change.
struct code_rename_kind {
    QString master;
    QString code_column;
    QString name_column;
    // Table and column, in the order the statements run.
    std::vector<std::pair<QString, QString>> moves;
    struct texts {
        QString no_record, no_code, no_name, code_unknown, name_taken;
        QString code_log, name_log, log_to, amal;
    } text;
    // objectNames of the record list, the new code box and the new name box.
    QString list_focus, code_focus, name_focus;

    // A code change gives the record a code nobody holds yet (instead of
    // merging it into a known one): `text.code_unknown` is then the notice
    // for a code that is taken.
    bool new_code_free = false;
    // Columns holding the code's numeric value ("00012" is 12), rewritten
    // before the text moves, each only in the rows that `condition` (a fixed
    // SQL condition without values) selects.
    struct numeric_move {
        QString table, column, condition;
    };
    std::vector<numeric_move> numeric_moves = {};
    // Records with a first name beside the name: a request with
    // `first_names` writes `new_name` into this column and `new_family` into
    // `name_column`, and its name is taken only when both agree.
    QString first_name_column = {};
    // A column that keeps the first letter of the name written.
    QString initial_column = {};
    // The table whose numbering lock the change takes (the master's saves
    // take it too); empty for the plain write lock.
    QString lock_table = {};
};

// Whether a final document of the company still uses the code: its notice
// (empty for a refusal without a message), or none when the change may go on.
using final_guard = std::function<std::optional<QString>(db::connection&, const QString& code, int company)>;

// What the change asks for: the record picked (its stored code and name), a
// code change (merge into `new_code`) or a name change.
struct rename_request {
    QString old_code;
    QString old_name;
    bool code_change = true;
    QString new_code;
    QString new_name;
    // With the kind's first_name_column: the new family name beside the new
    // first name in `new_name`.
    bool first_names = false;
    QString new_family{};
};

struct rename_refusal {
    QString notice;
    QString focus;
};

// The checks before the question, in their order: a record picked, a new
// code (not only zeros) or name given, the new code known, the new name
// free. The final-document check is the caller's, after these.
std::optional<rename_refusal> check_rename(db::connection& conn, const code_rename_kind& kind,
                                           const rename_request& r, int company);

// In one transaction under the write lock: the checks again (another
// workstation may have removed the target or taken the name), then every row
// of the company in the moves that holds the old code takes the new one, or
// the picked record takes its new name; then the master's stamp and the
// action-log row. Answers the refusal of the checks inside (nothing written);
// any failure leaves everything as it was and raises the error. A `guard`
// runs again inside too: a document made final meanwhile refuses (its
// notice with no focus).
std::optional<rename_refusal> apply_rename(db::connection& conn, const code_rename_kind& kind,
                                           const rename_request& r, int company, const final_guard& guard = {});

}  // namespace base_data
