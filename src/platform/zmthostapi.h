/* The C interface through which a host registers its own host components with the module.
 *
 * The host fills a ZMT_HostComponentTable with its callbacks and passes it, with a context
 * pointer that every callback receives, to ZMT_RegisterHostComponents. The module copies the
 * table; the context must stay valid while the module is loaded (or until another table is
 * registered and no call into the old one is under way).
 *
 * Every callback returns a status in the form of an HRESULT: negative is a failure. A failing
 * callback may pass its own error text through `error`; without one the module uses the standard
 * text of the code. A null callback is an absent component. Callbacks may be called from any
 * thread, several at once, and must not throw.
 *
 * Texts are UTF-8. Texts passed to the host are NUL-terminated, except the log batch, which is
 * counted (it may hold any byte). Texts the host returns are passed by calling
 * `text->assign(text->target, bytes, length)`; the module copies at most ZMT_MAX_HOST_TEXT bytes.
 *
 * The table grows at its end: `size` is sizeof(ZMT_HostComponentTable) as the host was built, and
 * entries beyond it count as absent, so an older host keeps working with a newer module. */
#ifndef ZMT_HOST_API_H
#define ZMT_HOST_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZMT_MAX_HOST_TEXT 65536u

typedef struct ZMT_HostText {
    void* target;
    void (*assign)(void* target, const char* bytes, uint32_t length);
} ZMT_HostText;

typedef struct ZMT_HostComponentTable {
    uint32_t size;

    /* The log writer ("ZMTDolvrin.DolvrinWriteLogMsg"): one batch of the module's log stream. */
    int32_t (*write_log_text)(void* context, const char* bytes, uint32_t length, ZMT_HostText* error);

    /* The system log ("ZMTSystemLog.SysLog"): one operator message. */
    int32_t (*write_system_log)(void* context, int32_t severity, const char* machine, int32_t code, const char* text,
                                const char* source, const char* detail, ZMT_HostText* error);

    /* The settings component: the default log source name. */
    int32_t (*default_log_source_name)(void* context, ZMT_HostText* name, ZMT_HostText* error);

    /* The directory service: the base directory and the stylesheet directory (selector 0). */
    int32_t (*base_directory)(void* context, ZMT_HostText* directory, ZMT_HostText* error);
    int32_t (*stylesheet_directory)(void* context, int32_t selector, ZMT_HostText* directory, ZMT_HostText* error);

    /* The time-zone component: UTC seconds since 1970 to local seconds (reserved is 0). When it
     * is absent, local time follows the zone rules. */
    int32_t (*utc_to_local)(void* context, double utc_seconds, int32_t reserved, double* local_seconds,
                            ZMT_HostText* error);

    /* The settings component, host database: the ODBC connection string (it may hold a password;
     * the module never logs or shows it), the software-node ID offset, the connection time-out in
     * seconds, the network model's refresh interval in milliseconds (0xFFFFFFFF: never
     * automatically), the time-out of every statement in seconds, and the application key that
     * the module hands the password decoder (never logged or shown). The settings component is
     * present when any of its callbacks is. */
    int32_t (*database_connection_string)(void* context, ZMT_HostText* connection_string, ZMT_HostText* error);
    int32_t (*software_node_id_offset)(void* context, int32_t* offset, ZMT_HostText* error);
    int32_t (*database_connection_timeout)(void* context, int32_t* seconds, ZMT_HostText* error);
    int32_t (*refresh_interval)(void* context, uint32_t* milliseconds, ZMT_HostText* error);
    int32_t (*database_query_timeout)(void* context, int32_t* seconds, ZMT_HostText* error);
    int32_t (*application_key)(void* context, ZMT_HostText* key, ZMT_HostText* error);

    /* The password-decoding component: the clear text of a stored password of the Security table
     * (the stored value's bytes as the database gives them, `stored_length` of them). */
    int32_t (*decode_password)(void* context, const char* application_key, const char* module_number,
                               const uint8_t* stored, uint32_t stored_length, ZMT_HostText* password,
                               ZMT_HostText* error);
} ZMT_HostComponentTable;

/* Installs the host's table; a null table restores the module's own defaults (those of the host
 * configuration file). Returns 0, or 0x80070057 (as int32_t) when `size` is too small to hold
 * the size field itself. */
__attribute__((visibility("default"))) int32_t ZMT_RegisterHostComponents(const ZMT_HostComponentTable* table,
                                                                          void* context);

#ifdef __cplusplus
}
#endif

#endif
