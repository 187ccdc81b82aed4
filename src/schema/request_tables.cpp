#include "schema/request_tables.h"

#include "schema/catalogue.h"

using namespace db::types;

namespace schema {

namespace {

const QString no_date = QStringLiteral("    /  /  ");

// The head of a goods or purchase request; one row per company and serial.
// The serial is not unique: the family's other programs write these tables
// too, and this system takes its numbers under the write lock.
table request_head(const QString& name, bool goods) {
    table t(name);
    t.col(QStringLiteral("serial"), int_())
        .col(QStringLiteral("date"), char_(10), no_date)
        .col(QStringLiteral("attach"), varchar(1000), QString())
        .col(QStringLiteral("attach_ok"), varchar(1000), QString())
        .req(QStringLiteral("person"), varchar(10), QString())
        .req(QStringLiteral("person_ok"), varchar(10), QString())
        .req(QStringLiteral("name_person"), varchar(100), QString())
        .req(QStringLiteral("name_person_ok"), varchar(100), QString())
        .col(QStringLiteral("batel"), tinyint(), 0)
        .col(QStringLiteral("tayid"), tinyint(), 0)
        .col(QStringLiteral("tayid_date"), char_(10), no_date)
        .col(QStringLiteral("company"), tinyint())
        .req(QStringLiteral("vahead"), varchar(20), QString());
    if (goods) {
        // The pro-forma a goods request was issued for, and its transport.
        t.col(QStringLiteral("serial_pish"), bigint(), 0)
            .col(QStringLiteral("date_distribute"), char_(10), no_date);
        for (const char* c : {"car_driver", "name_barnameh", "name_driver", "no_car", "num_barnameh",
                              "num_distribute", "num_gomrok"})
            t.col(QString::fromLatin1(c), varchar(100), QString());
    }
    t.idx(QStringLiteral("serial"), {QStringLiteral("serial")})
        .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")});
    return t;
}

// A request's lines: the part asked for, the quantity asked and the quantity
// approved, with the centre, project and contract it is for.
table request_lines(const QString& name) {
    return table(name)
        .col(QStringLiteral("serial"), int_())
        .col(QStringLiteral("radif"), int_())
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("quantity"), numeric(15, 2))
        .col(QStringLiteral("quantity_ok"), numeric(15, 2))
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("center"), varchar(5), QString())
        .col(QStringLiteral("projeh"), varchar(5), QString())
        .col(QStringLiteral("gharar"), varchar(20), QString())
        .col(QStringLiteral("description"), varchar(100), QString())
        .col(QStringLiteral("dish"), varchar(50))
        .col(QStringLiteral("dish_serial"), varchar(50))
        .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
        .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")})
        // The centre windows look for a centre's use and rewrite its code.
        .idx(QStringLiteral("center"), {QStringLiteral("center"), QStringLiteral("company")});
}

// Who requests for which unit: a user's row in force (active 0) fixes the
// unit and the person of the user's requests.
table request_control(const QString& name) {
    return table(name)
        .col(QStringLiteral("carbar"), varchar(50))
        .col(QStringLiteral("person"), varchar(50))
        .col(QStringLiteral("vahead"), varchar(50))
        .col(QStringLiteral("active"), tinyint())
        .col(QStringLiteral("company"), tinyint())
        .idx(QStringLiteral("carbar"), {QStringLiteral("company"), QStringLiteral("carbar")});
}

}  // namespace

void declare_request_tables(catalogue& cat) {
    cat.add(request_head(QStringLiteral("stock_request"), true));
    cat.add(request_head(QStringLiteral("kharid_request"), false));
    cat.add(request_lines(QStringLiteral("stock_request_radif")));
    cat.add(request_lines(QStringLiteral("kharid_request_radif")));
    cat.add(request_control(QStringLiteral("stock_control_request")));
    cat.add(request_control(QStringLiteral("kharid_control_request")));
    cat.add(table(QStringLiteral("stock_request_person"))
                .col(QStringLiteral("person"), varchar(10))
                .req(QStringLiteral("person_name"), varchar(100), QString())
                .col(QStringLiteral("company"), tinyint()));
    cat.add(table(QStringLiteral("kharid_request_person"))
                .col(QStringLiteral("person"), varchar(10))
                .req(QStringLiteral("person_name"), varchar(100), QString())
                .col(QStringLiteral("company"), tinyint()));
    // Whether every line of a request must name a centre, a project or a
    // contract (1) or not (0). A row made with the company alone takes 0.
    // The two areas keep them as integers of different widths.
    for (auto [settings, flag] : {std::pair{QStringLiteral("stock_setup"), int_()},
                                  std::pair{QStringLiteral("kharid_setup"), bigint()}}) {
        table t(settings);
        t.col(QStringLiteral("company"), tinyint());
        for (const char* c : {"alzam_center_request", "alzam_projeh_request", "alzam_gharar_request"})
            t.req(QString::fromLatin1(c), flag, 0);
        cat.add(t);
    }
    // The purchase area's action log (the store's is declared with the
    // stores).
    cat.add(table(QStringLiteral("kharid_carbar_control"))
                .col(QStringLiteral("datetime"), varchar(30))
                .col(QStringLiteral("serial"), int_())
                .col(QStringLiteral("name"), varchar(50))
                .col(QStringLiteral("amal"), varchar(20))
                .col(QStringLiteral("attach"), varchar(500))
                .col(QStringLiteral("company"), tinyint()));
}

}  // namespace schema
