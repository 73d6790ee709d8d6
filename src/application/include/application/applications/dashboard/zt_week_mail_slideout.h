/*
 * The slideout for one week's shop mail: a table of shops with search, status filter and pager,
 * and a mail form with test and send buttons. ZTWeekMailModel is reached through model(), and
 * separate refresh methods cover the counters, the form and the buttons. The widget pointers start
 * null, so an accessor returns null for a part that has not been made. QWidget stays the first
 * base class, since moc needs the QObject side first.
 */
#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zt {

class ZTDataPager;
class ZTMetadataContainer;
class ZTRecordEditSession;
class ZTShopOrderList;
class ZTShopOrderTableModel;
class ZTWeekMailModel;

// "zt-dashboard-email-lijst-dna-items-slideout": the e-mail to the shops of one week. Without a
// usable payload it shows "--" and Close only.
class ZTDashboardEmailLijstDnaItemsSlideout final : public QWidget,
                                                    public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDashboardEmailLijstDnaItemsSlideout")

    static ZTComponentConstructor create;

    ZTDashboardEmailLijstDnaItemsSlideout(const ZTComponentContext &context,
                                          std::optional<JsonMap> parameters,
                                          QWidget *parent = nullptr);
    ~ZTDashboardEmailLijstDnaItemsSlideout() override;

    // Returns a function rather than a text, so the caption is worked out at each call.
    std::function<QString()> caption(QWidget *context) const override;

    // Dereferences a pointer that starts null, so it must not be called before m_model is set.
    ZTWeekMailModel &model() { return *m_model; }
    QTableView *table() const { return m_table; }
    QLineEdit *search() const { return m_search; }
    // The mail form, made when shops are first selected (null before).
    ZTMetadataContainer *mailForm() const { return m_mailForm; }
    QPushButton *testButton() const { return m_test; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *closeButton() const { return m_close; }
    QComboBox *statusFilter() const { return m_status; }
    QComboBox *variables() const { return m_variables; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *renderBody();
    void retranslate();
    void refreshCounters();
    void refreshForm();
    void refreshButtons();
    void buildMailForm();
    void reportMail();
    void insertVariable(const QString &name);
    // Hides QWidget::close(), which is not virtual: a call through a QWidget pointer runs Qt's
    // version and not this one.
    void close();

    ZTComponentContext m_context;
    // An absent value and an empty map are different states here.
    std::optional<JsonMap> m_parameters;
    QString m_componentId;
    ZTWeekMailModel *m_model = nullptr;
    ZTShopOrderTableModel *m_tableModel = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_counters[4] = {};
    QLabel *m_counterLabels[4] = {};
    QLabel *m_filterLabel = nullptr;
    QComboBox *m_status = nullptr;
    QLabel *m_filterCount = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_selected = nullptr;
    ZTDataPager *m_pager = nullptr;
    QWidget *m_form = nullptr;
    QLabel *m_formHeading = nullptr;
    ZTMetadataContainer *m_mailForm = nullptr;
    // Shared ownership: the session lives on while another holder keeps it, even after the
    // slideout is gone.
    std::shared_ptr<ZTRecordEditSession> m_mailSession;
    QComboBox *m_variables = nullptr;
    QLabel *m_testBlocker = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_test = nullptr;
    QPushButton *m_send = nullptr;
};

} // namespace zt
