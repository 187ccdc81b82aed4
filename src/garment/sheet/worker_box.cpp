#include "garment/sheet/worker_box.h"

#include "garment/sheet/narrowing.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/ui/data_combo.h"

#include <QLineEdit>

namespace garment {

namespace {

// The box's own view of the cached list, living as long as the box.
class worker_view : public QObject {
public:
    explicit worker_view(QObject* parent) : QObject(parent) {}
    narrowable_list list{{}, 0};
};

}  // namespace

worker_box add_worker_box(QWidget* parent, const char* name, std::function<db::connection&()> conn,
                          std::function<void(const QString&)> notice, bool with_hidden, int name_size) {
    worker_box w;
    w.box = picker(parent, name, worker_captions(), std::move(notice));
    auto* view = new worker_view(w.box);
    install_f9_narrowing(w.box, &view->list, [conn = std::move(conn)] { return current_persons(conn()); });
    if (!with_hidden)
        return w;
    w.code = text_box(parent, "mperson", 20);
    w.name = text_box(parent, "mperson_name", name_size);
    w.code->hide();
    w.name->hide();
    QObject::connect(w.box, qOverload<int>(&QComboBox::activated), w.box, [w](int r) {
        w.code->setText(w.box->cell(r, 1));
        w.name->setText(w.box->cell(r, 0));
    });
    // Emptying the box keeps the worker's code: the save then refuses the
    // sheet as naming no valid worker.
    return w;
}

}  // namespace garment
