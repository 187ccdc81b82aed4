#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace projects {

// The project settings `projeh_setup`: whether inactive projects are left
// out of the project choice lists (from the next login or company change),
// and the way to the code and name change.
class project_setup : public QWidget {
public:
    explicit project_setup(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                           QWidget* parent = nullptr);

    QCheckBox* mactive;
    QPushButton* SSCommand1;
    QPushButton* ok;
    QPushButton* anseraf;

private:
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace projects
