// The real system's environment of the network model and its password decoder over the host's
// component.
#include "hostnomenvironment.h"

#include "comerror.h"
#include "hostcomponents.h"
#include "wipe.h"

#include <mutex>
#include <span>
#include <string>

namespace {

void Check(const ComStatus& status)
{
    if (IsFailure(status)) throw ComError(status);
}

// The stored password as the component takes it: the bytes of a binary or text column, none for
// NULL. Another kind cannot be a stored password.
std::span<const uint8_t> StoredBytes(const DbValue& stored)
{
    if (stored.IsBytes()) return stored.Bytes();
    if (stored.IsText())
        return {reinterpret_cast<const uint8_t*>(stored.Text().data()), stored.Text().size()};
    if (stored.IsNull()) return {};
    throw ComError(HostStatus(kStatusInvalidArgument));
}

class HostDecoder : public NOMPasswordDecoder {
public:
    HostDecoder(std::unique_ptr<HostPasswordDecoder> decoder, SecretString key)
        : mDecoder(std::move(decoder)), mKey(std::move(key))
    {
    }

    SecretString Decode(const ZMString& moduleNumber, const DbValue& storedPassword) override
    {
        std::string clear;
        const ComStatus status = mDecoder->Decode(mKey.Reveal(), moduleNumber.view(), StoredBytes(storedPassword), clear);
        SecretString password(IsFailure(status) ? std::string_view() : std::string_view(clear));
        WipeText(clear);
        Check(status);
        return password;
    }

private:
    std::unique_ptr<HostPasswordDecoder> mDecoder;
    SecretString mKey;
};

class HostDecoderSource : public NOMPasswordDecoderSource {
public:
    std::unique_ptr<NOMPasswordDecoder> Create() override
    {
        std::unique_ptr<HostPasswordDecoder> decoder;
        Check(CreatePasswordService(decoder));
        if (!decoder) Check(HostStatus(kStatusPointer));
        std::unique_ptr<HostSettings> settings;
        Check(CreateHostSettingsObject(settings));
        if (!settings) Check(HostStatus(kStatusPointer));
        std::string key;
        const ComStatus status = settings->ApplicationKey(key);
        SecretString applicationKey(IsFailure(status) ? std::string_view() : std::string_view(key));
        WipeText(key);
        Check(status);
        return std::make_unique<HostDecoder>(std::move(decoder), std::move(applicationKey));
    }
};

} // namespace

std::shared_ptr<NOMPasswordDecoderSource> HostPasswordDecoders() { return std::make_shared<HostDecoderSource>(); }

NOMEnvironment HostNOMEnvironment()
{
    NOMEnvironment environment;
    // The shared host database is never destroyed; the model only refers to it.
    environment.database = std::shared_ptr<HostDatabase>(&HostDatabase::Shared(), [](HostDatabase*) {});
    environment.passwords = HostPasswordDecoders();
    return environment;
}

void InstallHostNOMEnvironment()
{
    static std::once_flag installed;
    std::call_once(installed, [] { SetNOMEnvironmentIfNone(HostNOMEnvironment()); });
}
