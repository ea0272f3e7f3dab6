#include "app/accessibles.h"

#include "app/croparea.h"

#include <QAccessibleWidget>
#include <QScrollBar>

namespace {

// The caption-size slider: Qt reads a QScrollBar as a scroll bar, which
// says nothing of a size to choose.
class SizeSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SizeSliderAccessible(QScrollBar *slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QScrollBar *slider() const { return static_cast<QScrollBar *>(widget()); }
};

// The crop frame is moved and sized with the keys while this area has the
// focus; its value says where the frame stands. AT-SPI carries no text
// value, so the description says it too.
class CropAreaAccessible : public QAccessibleWidget
{
public:
    explicit CropAreaAccessible(CropArea *area) : QAccessibleWidget(area, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || t == QAccessible::Description)
            return area()->frameDescription();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.movable = true;
        state.sizeable = true;
        return state;
    }

private:
    CropArea *area() const { return static_cast<CropArea *>(widget()); }
};

QAccessibleInterface *makeAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("SizeSlider"))
        return new SizeSliderAccessible(static_cast<QScrollBar *>(object));
    if (className == QLatin1String("CropArea"))
        return new CropAreaAccessible(static_cast<CropArea *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
