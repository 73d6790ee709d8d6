/*
 * Holds one composition and tells listeners about its edits. An edit goes to the composer first
 * and the notification follows, so a listener that reads back sees the new state. An edit that
 * throws leaves before its notification, except in merge, which notifies and then passes the
 * exception on. The factories read JSON before a model exists, so a failed read yields no model.
 */
#include "pkg_filename_composer/zt_filename_composer_model.h"

namespace zt {

ZTFilenameComposerModel::ZTFilenameComposerModel(QObject *parent)
    : ZTFilenameComposerModel(ZTFilenameComposer(), parent)
{}

ZTFilenameComposerModel::ZTFilenameComposerModel(ZTFilenameComposer composer, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_composer(std::move(composer))
{}

std::shared_ptr<ZTFilenameComposerModel>
ZTFilenameComposerModel::fromJson(const JsonMapPtr &map,
                                  const std::optional<ZTFilenameComposerSeed> &seed)
{
    return std::make_shared<ZTFilenameComposerModel>(ZTFilenameComposer::fromJson(map, seed));
}

std::shared_ptr<ZTFilenameComposerModel>
ZTFilenameComposerModel::fromJsonObject(const JsonObjectV2 &object)
{
    return std::make_shared<ZTFilenameComposerModel>(ZTFilenameComposer::fromJsonObject(object));
}

void ZTFilenameComposerModel::addItem(ZTFilenameComposerPartType type)
{
    m_composer.addItem(type);
    notifyListeners();
}

void ZTFilenameComposerModel::removeItem(ZTFilenameComposerPartType type)
{
    m_composer.removeItem(type);
    notifyListeners();
}

void ZTFilenameComposerModel::reorderItem(qsizetype oldIndex, qsizetype dropIndex)
{
    m_composer.reorderItem(oldIndex, dropIndex);
    notifyListeners();
}

void ZTFilenameComposerModel::setItemData(const ZTFilenameComposerPartData &part)
{
    m_composer.setItemData(part);
    notifyListeners();
}

void ZTFilenameComposerModel::merge(const ZTFilenameComposerModel &other)
{
    try {
        m_composer.merge(other.m_composer);
    } catch (...) {
        // A merge that throws may already have altered the composer, so listeners are told here
        // too; the bare throw then passes on the same exception object.
        notifyListeners();
        throw;
    }
    notifyListeners();
}

void ZTFilenameComposerModel::clear()
{
    m_composer.clear();
    notifyListeners();
}

} // namespace zt
