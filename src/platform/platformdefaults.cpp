// Installing the platform defaults.
#include "platformdefaults.h"

#include "configuredcomponents.h"
#include "hostcomponents.h"
#include "hostconfiguration.h"
#include "orvaneldirectories.h"
#include "posixservices.h"
#include "systemlog.h"

#include <memory>
#include <mutex>

namespace {

struct Defaults {
    std::mutex lock;
    std::shared_ptr<HostComponents> components;
};

Defaults& ProcessDefaults()
{
    static Defaults* defaults = new Defaults;
    return *defaults;
}

} // namespace

std::vector<ZMString> InstallPlatformDefaults()
{
    SetPlatformServices(std::make_shared<PosixPlatformServices>());
    HostConfiguration configuration = ReadHostConfiguration();
    std::vector<ZMString> notes = ApplyHostConfiguration(configuration);
    auto components = std::make_shared<ConfiguredHostComponents>(std::move(configuration));
    {
        Defaults& defaults = ProcessDefaults();
        std::lock_guard<std::mutex> hold(defaults.lock);
        defaults.components = components;
    }
    SetHostComponents(components);
    ForgetHostAnswers();
    return notes;
}

void RestoreDefaultHostComponents()
{
    std::shared_ptr<HostComponents> components;
    {
        Defaults& defaults = ProcessDefaults();
        std::lock_guard<std::mutex> hold(defaults.lock);
        components = defaults.components;
    }
    SetHostComponents(components);
    ForgetHostAnswers();
}

void ForgetHostAnswers()
{
    OrvanelDirectories::ForgetDirectories();
    ForgetDefaultLogSourceName();
}
