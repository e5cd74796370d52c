// The records that wait for the server, and their upload.
#pragma once

#include <string>

#include "json/type.h"

namespace TraceHelper {

struct Record {
    std::string create_time;
    int trace_type = 0;
    int user_type = -1;  ///< 0 when the user is known
    int user_id = -1;
    std::string tags;  ///< the event's name
    std::string msg;   ///< its parameters, as JSON
    std::string att;
    JSON_MEMBERS(create_time, trace_type, user_type, user_id, tags, msg, att)
};

/// Product, version, sales channel and client kind.
std::string AppInfo();
std::string ChannelName();

/// Adds the record, and starts an upload if one is due.
void AddTrace(Record record);

}  // namespace TraceHelper
