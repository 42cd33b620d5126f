// Helpers for driving the main window with simulated input.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "frm_Main.h"

// Types any text as key presses that carry it (QTest::keyClicks knows only ASCII).
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// A shown, active window in its first state.
class ShownWindow : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QStringList LogLines() const { return window.ui.mmoLog->toPlainText().split('\n'); }
    void Type(QWidget* field, const QString& text) {
        field->setFocus();
        TypeText(field, text);
    }

    TfrmMain window;
};

// What an error box showed; the box is answered with OK as soon as it opens.
struct ErrorBoxSeen {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
};

// Runs press, which is expected to open a modal box, and closes the box with OK.
inline ErrorBoxSeen PressAndAnswerErrorBox(const std::function<void()>& press) {
    ErrorBoxSeen seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                static_cast<int>(box->buttons().size()),
                box->isModal()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    press();
    return seen;
}
