#pragma once

#include <QAbstractListModel>
#include <QPointer>

namespace zt {

class IRecordProviderBase;
class ZTChangeNotifier;
class ZTPagingModel;
class ZTSelectedItemsModelCore;

// The current page of a paged list as a list model for a view: one row per record id, with the
// record's version and whether it is selected. Only ids, versions and the selected flag pass
// through; records stay in their provider. A new page (other ids) resets the model; a version
// or selection change of a record signals that row only.
class ZTPageListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, VersionRole, SelectedRole };

    // The paging model and the provider are required; without a selection model nothing is
    // selected. All of them must outlive the model or be destroyed with it.
    ZTPageListModel(ZTPagingModel &paging, IRecordProviderBase &provider,
                    ZTSelectedItemsModelCore *selection, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    qint64 idAt(int row) const { return m_ids.value(row); }

private:
    void onPage();
    void onVersions();
    void onSelection();
    qint64 versionOf(qint64 id) const;

    QPointer<ZTPagingModel> m_paging;
    IRecordProviderBase &m_provider;
    QPointer<ZTSelectedItemsModelCore> m_selection;
    QList<qint64> m_ids;
    QList<qint64> m_versions;
    QList<bool> m_selected;
};

} // namespace zt
