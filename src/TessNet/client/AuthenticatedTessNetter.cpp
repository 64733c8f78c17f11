/*
 * Adds the current session to the headers of each batch and switches on reauthentication in the
 * monitor when it is built.
 */
#include "TessNet/client/AuthenticatedTessNetter.h"

#include "TessNet/client/ConnectivityMonitor.h"

namespace grumm {

AuthenticatedTessNetter::AuthenticatedTessNetter(std::vector<std::string> endpoints, std::optional<Options> options)
    : EncryptedTessNetter(std::move(endpoints), options)
{
    Monitor().EnableReauthentication();
}

void AuthenticatedTessNetter::PopulateRequestHeaders(HttpHeaders& headers, const Options& options)
{
    EncryptedTessNetter::PopulateRequestHeaders(headers, options);
    // Looked up per batch, so a cleared session drops out of the next one.
    if (Session) {
        headers.emplace_back("sessionid", Session->SessionId);
        headers.emplace_back("sessionhandler", Session->SessionHandler);
    }
}

}  // namespace grumm
