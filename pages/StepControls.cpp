// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/StepControls.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/PageControls.h"

namespace {

// Turns arrow clicks and Up/Down keys into steps of +1 or -1, and for a CRangeStepper into a
// number in an edit box. A step moves the stepper's position and writes it to the box; typed text
// comes back through textChanged into the same position. The stepper keeps a bare pointer to the
// box, so the box must live as long as steps can arrive.
QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus); // Tab moves between the edit boxes only
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    button->setFixedWidth(16);
    return button;
}

} // namespace

CStepButtons::CStepButtons(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(Qt::UpArrow, this)), m_down(MakeArrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    m_up->setMaximumHeight(12);
    m_down->setMaximumHeight(12);
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void CStepLineEdit::keyPressEvent(QKeyEvent* event) {
    // Arrows on the numeric keypad carry KeypadModifier, so they count as plain; with Shift, Ctrl
    // or Alt held the key goes on to QLineEdit.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            emit stepRequested(event->key() == Qt::Key_Up ? +1 : -1);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

CRangeStepper::CRangeStepper(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : CStepButtons(parent), m_buddy(buddy), m_minimum(minimum), m_maximum(maximum),
      m_position(minimum) {
    connect(this, &CStepButtons::stepped, this, &CRangeStepper::Step);
    connect(m_buddy, &QLineEdit::textChanged, this, &CRangeStepper::FollowBuddy);
}

void CRangeStepper::SetPosition(int value) {
    m_position = std::clamp(value, m_minimum, m_maximum);
}

void CRangeStepper::Step(int delta) {
    SetPosition(m_position + delta);
    const QString text = QString::number(m_position);
    // setText raises textChanged, which leads through FollowBuddy to the same position again.
    // Skipping equal text leaves cursor and undo history alone when a step is clamped at an end of
    // the range.
    if (m_buddy->text() != text)
        m_buddy->setText(text);
}

// An empty box leaves the position where it was, so the arrows continue from there.
void CRangeStepper::FollowBuddy(const QString& text) {
    // A number outside the range clamps the position but not the box: with a range of 1 to 10 and
    // 50 typed, the position is 10 and the next step down writes 9.
    if (!text.trimmed().isEmpty())
        SetPosition(LeadingInt(text));
}
