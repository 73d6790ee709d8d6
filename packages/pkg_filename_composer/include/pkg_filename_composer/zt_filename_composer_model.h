#pragma once

#include "pkg_filename_composer/zt_filename_composer.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <memory>

namespace zt {

// The composition that the composer dialog and the imposition editor share: each change goes
// to the composition and then notifies at once (silent without listeners or once disposed).
// A disposed model still reads.
class ZTFilenameComposerModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    // The default composition, without a seed.
    explicit ZTFilenameComposerModel(QObject *parent = nullptr);
    explicit ZTFilenameComposerModel(ZTFilenameComposer composer, QObject *parent = nullptr);

    // Throw ZTFilenameComposerReadError, as ZTFilenameComposer::fromJson.
    static std::shared_ptr<ZTFilenameComposerModel>
    fromJson(const JsonMapPtr &map, const std::optional<ZTFilenameComposerSeed> &seed = {});
    static std::shared_ptr<ZTFilenameComposerModel> fromJsonObject(const JsonObjectV2 &object);

    const ZTFilenameComposer &composer() const { return m_composer; }
    const QList<ZTFilenameComposerPartType> &selectedPartTypes() const
    {
        return m_composer.selectedPartTypes();
    }
    const QList<ZTFilenameComposerPartType> &unselectedPartTypes() const
    {
        return m_composer.unselectedPartTypes();
    }
    const ZTFilenameComposerPartData &getItemData(ZTFilenameComposerPartType type) const
    {
        return m_composer.getItemData(type);
    }
    QString getFilename(const ZTFilenameOptions &options = {}) const
    {
        return m_composer.getFilename(options);
    }
    ZTFilenameComposerSeed toSeed() const { return m_composer.toSeed(); }
    JsonMapPtr toJson() const { return m_composer.toJson(); }

    void addItem(ZTFilenameComposerPartType type);
    void removeItem(ZTFilenameComposerPartType type);
    void reorderItem(qsizetype oldIndex, qsizetype dropIndex);
    void setItemData(const ZTFilenameComposerPartData &part);
    // A merge that fails part way still notifies: what it applied shows.
    void merge(const ZTFilenameComposerModel &other);
    void clear();

    QString toString() const { return m_composer.toString(); }

private:
    ZTFilenameComposer m_composer;
};

} // namespace zt
