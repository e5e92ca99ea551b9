// The cached host directories.
#include "orvaneldirectories.h"

#include "hostcomponents.h"

#include <mutex>

namespace {

// One directory, empty until fetched. Always read under its lock: the lock is only ever held
// long while the directory is still missing, and so ForgetDirectories cannot race a reader.
struct CachedDirectory {
    std::mutex lock;
    ZMString text;
};

CachedDirectory& BaseCache()
{
    static CachedDirectory* cache = new CachedDirectory;
    return *cache;
}

CachedDirectory& StylesheetCache()
{
    static CachedDirectory* cache = new CachedDirectory;
    return *cache;
}

using Property = ComStatus (*)(HostDirectoryService&, ZMString&);

ComStatus BaseProperty(HostDirectoryService& service, ZMString& out) { return service.BaseDirectory(out); }
ComStatus StylesheetProperty(HostDirectoryService& service, ZMString& out) { return service.StylesheetDirectory(0, out); }

// Throws the component's failed status as a ComError.
ZMString Fetch(CachedDirectory& cache, Property property)
{
    std::lock_guard<std::mutex> hold(cache.lock);
    if (cache.text.isNull()) {
        std::unique_ptr<HostDirectoryService> service;
        ComStatus status = CreateDirectoryService(service);
        if (IsFailure(status)) throw ComError(status);
        if (!service) throw ComError(HostStatus(kStatusPointer));
        ZMString directory;
        status = property(*service, directory);
        if (IsFailure(status)) throw ComError(status);
        cache.text = directory;
    }
    return cache.text;
}

void Forget(CachedDirectory& cache)
{
    std::lock_guard<std::mutex> hold(cache.lock);
    cache.text = ZMString();
}

} // namespace

OrvanelDirectories::MissingConfigInfo::MissingConfigInfo(const ZMString& reason)
    : ZMXmsg(ZMString("Missing Configuration Information: ") + reason)
{
}

ZMString OrvanelDirectories::GetBaseDirectory()
{
    try {
        return Fetch(BaseCache(), &BaseProperty);
    } catch (const ComError& error) {
        throw MissingConfigInfo(ComErrorText(error));
    } catch (const MissingConfigInfo&) {
        throw;
    } catch (const ZMXmsg& error) {
        throw MissingConfigInfo(error.Message());
    }
}

ZMString OrvanelDirectories::GetStylesheetDirectory()
{
    try {
        return Fetch(StylesheetCache(), &StylesheetProperty);
    } catch (const ComError& error) {
        throw MissingConfigInfo(ComErrorText(error));
    }
}

void OrvanelDirectories::ForgetDirectories()
{
    Forget(BaseCache());
    Forget(StylesheetCache());
}
