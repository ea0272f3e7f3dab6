#include "app/pictureopening.h"

#include <QCursor>
#include <QGuiApplication>

std::unique_ptr<PictureOpening> PictureOpening::start(const QString &path, const QSize &shownIn,
                                                      BackgroundLoad::Loader loader)
{
    const PreviewPlan plan = planPreview(path, shownIn);
    if (!plan.isValid())
        return nullptr;
    return std::unique_ptr<PictureOpening>(new PictureOpening(plan, std::move(loader)));
}

// The full decode starts first, so both run at once on two cores.
PictureOpening::PictureOpening(const PreviewPlan &plan, BackgroundLoad::Loader loader)
    : m_plan(plan), m_load(
                        plan.path,
                        [this] {
                            // Posted, not emitted: the window hears of it on its own
                            // thread, and never once this object is gone.
                            QMetaObject::invokeMethod(
                                this, [this] { Q_EMIT decoded(); }, Qt::QueuedConnection);
                        },
                        std::move(loader))
{
    m_preview = decodePreview(m_plan);
}

LoadedPicture PictureOpening::take()
{
    if (m_load.isFinished())
        return m_load.take();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    LoadedPicture loaded = m_load.take();
    QGuiApplication::restoreOverrideCursor();
    return loaded;
}
