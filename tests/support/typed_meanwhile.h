#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>

namespace test_support {

// A key the user types into another window of the program while a window
// opens or reads over many rows: it must be handled before the long read is
// in. The box stands in the main window's area (or alone without one); the
// key is posted, so it is handled at the next turn of the event loop, and
// `listed` (what the window under test shows, its row count say) is read
// at that moment.
//
//     test_support::typed_meanwhile key([&] { return f ? f->grid->data_row_count() : -2; }, main.area);
//     key.press();
//     f = open_the_window();
//     EXPECT_TRUE(key.handled());
//     EXPECT_EQ(key.listed_when_handled(), 0) << "the key waited for the whole list";
class typed_meanwhile {
public:
    explicit typed_meanwhile(std::function<int()> listed, QMdiArea* area = nullptr)
        : listed_(std::move(listed)), box_(new QLineEdit), filter_(*this) {
        box_->setObjectName(QStringLiteral("typed_meanwhile"));
        if (area) {
            frame_ = area->addSubWindow(box_);
            frame_->show();
        } else {
            box_->show();
        }
        QCoreApplication::processEvents();
        box_->installEventFilter(&filter_);
    }
    ~typed_meanwhile() {
        if (box_)
            box_->removeEventFilter(&filter_);
        if (frame_)
            delete frame_.data();
        else
            delete box_.data();
    }
    typed_meanwhile(const typed_meanwhile&) = delete;
    typed_meanwhile& operator=(const typed_meanwhile&) = delete;

    // Posts the key "a" to the box.
    void press() {
        QCoreApplication::postEvent(box_, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    }
    // Whether the key reached the box and was typed there.
    bool handled() const { return box_ && box_->text() == QStringLiteral("a"); }
    // What `listed` gave when the key was handled; -1 before.
    int listed_when_handled() const { return listed_when_handled_; }

private:
    struct key_filter : QObject {
        explicit key_filter(typed_meanwhile& owner) : owner_(owner) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && owner_.listed_when_handled_ < 0)
                owner_.listed_when_handled_ = owner_.listed_();
            return false;
        }
        typed_meanwhile& owner_;
    };

    std::function<int()> listed_;
    QPointer<QLineEdit> box_;
    QPointer<QMdiSubWindow> frame_;
    key_filter filter_;
    int listed_when_handled_ = -1;
};

}  // namespace test_support
