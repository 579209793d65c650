// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

// A pair of small arrow buttons beside an edit box. It holds no value of its own: it only
// reports steps (+1 up, -1 down), so the page decides what a step does to the box.
class CStepButtons : public QWidget {
    Q_OBJECT
public:
    explicit CStepButtons(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void stepped(int delta);

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

// An edit box whose Up and Down keys report steps instead of moving the cursor.
class CStepLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void stepRequested(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A 1..n stepper for a digits box: keeps its own position inside its range, follows the
// numbers typed into the box and writes its position into the box on every step.
class CRangeStepper : public CStepButtons {
    Q_OBJECT
public:
    CRangeStepper(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    // Moves to value (kept inside the range) without touching the box.
    void SetPosition(int value);
    int Position() const { return m_position; }
    void Step(int delta);

private:
    void FollowBuddy(const QString& text);

    QLineEdit* m_buddy;
    int m_minimum;
    int m_maximum;
    int m_position;
};
