// The host components of a host's C table (zmthostapi.h): each component calls the table's
// callbacks with the host's context; a null callback is an absent component.
#pragma once

#include "hostcomponents.h"
#include "zmthostapi.h"

#include <memory>

class CTableHostComponents : public HostComponents {
public:
    // Copies the entries the host's size covers; the rest stay absent.
    CTableHostComponents(const ZMT_HostComponentTable& table, void* context);

    ComStatus CreateLogWriter(const ZMString& progId, std::unique_ptr<HostLogWriter>& out) override;
    ComStatus CreateSystemLog(const ZMString& progId, std::unique_ptr<HostSystemLog>& out) override;
    ComStatus CreateSettings(std::unique_ptr<HostSettings>& out) override;
    ComStatus CreateDirectories(std::unique_ptr<HostDirectoryService>& out) override;
    ComStatus CreateTimeZone(std::unique_ptr<HostTimeZone>& out) override;
    ComStatus CreatePasswordDecoder(std::unique_ptr<HostPasswordDecoder>& out) override;

    // The host's callbacks and context, shared by the components made from them.
    struct Binding {
        ZMT_HostComponentTable table{};
        void* context = nullptr;
    };

private:
    std::shared_ptr<const Binding> mBinding;
};
