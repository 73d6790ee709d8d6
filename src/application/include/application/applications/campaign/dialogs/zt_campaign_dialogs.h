#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace zt {

struct ZTCampaignDialogHooks;
struct ZTComponentContext;
enum class ZTCampaignJobError;

// The campaign screen's dialogs are as wide as the opener's form rows' slideout (or a default
// form's), times the factor.
int campaignDialogWidth(const QWidget *opener, double factor = 1.0);

// What the job dialogs say in red of a job that ended badly; nothing for none.
QString campaignJobErrorText(ZTCampaignJobError error);

// Fills the hooks with the dialogs that are built: each opens over the opener's window through
// the modal host and answers what its dialog answered. The context gives what the dialogs
// need beyond the campaign model (the bus, file IO, the dialog makers, the configuration).
void installCampaignDialogs(ZTCampaignDialogHooks &hooks, const ZTComponentContext &context);

} // namespace zt
