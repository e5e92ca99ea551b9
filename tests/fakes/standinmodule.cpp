// Loading the module for the host stand-in: the temporary host configuration, dlopen and the
// exports.
#include "hoststandin.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#ifndef ZMT_MODULE_PATH
#error "ZMT_MODULE_PATH must name the built module"
#endif

namespace {

struct LoadedModule {
    std::string folder;
    ModuleExports exports;

    // The files of the configuration go when the process ends; the module is still mapped then
    // but writes no more to them (the stand-in's table is gone and requests have ended).
    ~LoadedModule()
    {
        if (folder.empty()) return;
        std::remove((folder + "/system.log").c_str());
        std::remove((folder + "/host.ini").c_str());
        ::rmdir(folder.c_str());
    }
};

LoadedModule& Loaded()
{
    static LoadedModule loaded;
    return loaded;
}

std::string MakeFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zmt-standin-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("HostStandIn: cannot make " + pattern);
    return pattern;
}

void WriteConfiguration(const std::string& folder, const std::string& extra)
{
    std::ofstream file(folder + "/host.ini");
    file << "; The host stand-in's configuration.\n"
         << "[host]\nlog_source = ZMT.StandIn\n"
         << "[directories]\nbase = " << folder << "\nstylesheets = " << folder << "\n"
         << "[log]\nsystem_log_file = system.log\n"
         << "[time]\nzone = UTC0\n"
         << extra;
    if (!file.flush()) throw std::runtime_error("HostStandIn: cannot write the host configuration");
}

template <class Function>
void Resolve(void* module, const char* name, Function& out)
{
    void* symbol = ::dlsym(module, name);
    if (!symbol) throw std::runtime_error(std::string("HostStandIn: the module does not export ") + name);
    out = reinterpret_cast<Function>(symbol);
}

} // namespace

const ModuleExports& HostStandIn::LoadModule(const std::string& extraConfiguration)
{
    static std::once_flag once;
    std::call_once(once, [&] {
        LoadedModule& loaded = Loaded();
        loaded.folder = MakeFolder();
        WriteConfiguration(loaded.folder, extraConfiguration);
        ::setenv("ZMT_HOST_CONFIG", (loaded.folder + "/host.ini").c_str(), 1);
        void* module = ::dlopen(ZMT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module) throw std::runtime_error(std::string("HostStandIn: ") + ::dlerror());
        ModuleExports exports;
        Resolve(module, "Init", exports.init);
        Resolve(module, "Terminate", exports.terminate);
        Resolve(module, "Process", exports.process);
        Resolve(module, "ZMT_RegisterHostComponents", exports.registerHostComponents);
        loaded.exports = exports;
    });
    if (!Loaded().exports.process) throw std::runtime_error("HostStandIn: the module failed to load earlier");
    return Loaded().exports;
}

std::string HostStandIn::ModulePath() { return ZMT_MODULE_PATH; }

std::string HostStandIn::ConfigurationFolder() { return Loaded().folder; }

std::string HostStandIn::LoadTimeSystemLog()
{
    std::ifstream file(ConfigurationFolder() + "/system.log");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
