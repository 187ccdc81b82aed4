#pragma once

// A long work's progress bar cancelled as a user does it: once the bar
// stands, a key pressed on its cancel button. The timer runs from the event
// loop the work keeps answering, so a work that held the window up would
// never reach it.

#include <QObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace test_support {

// Schedules the cancel of `owner`'s progress bar captioned `caption`:
// `cancelled` tells whether the bar took it; `then` runs after the press.
// The timer goes with `scope`.
inline void press_cancel_when_shown(QWidget* owner, QObject* scope, const QString& caption, bool& cancelled,
                                    std::function<void()> then = {}) {
    QTimer::singleShot(0, scope, [owner, caption, &cancelled, then = std::move(then)] {
        auto* bar = owner->findChild<QProgressDialog*>();
        if (!bar || !QTest::qWaitFor([bar] { return bar->isVisible(); }, 3000))
            return;
        EXPECT_EQ(bar->labelText(), caption);
        auto* cancel = bar->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("انصراف"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Space);
        cancelled = bar->wasCanceled();
        if (then)
            then();
    });
}

}  // namespace test_support
