// Small texts, such as the stars, that follow the account. Each has a mirror on the device, which serves without a
// login.
#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/scene/event.h"
#include "services/account/freshness.h"

namespace CacheHelper {

/// On the server, when logged in, and in the mirror. A value that the server does not take, or that is saved without
/// a login, stays in the mirror marked as unsent, and goes to the server with the next successful login or save; a
/// refused save still fails.
engine::Task<> SaveData(std::string key, std::string data);
/// Empty when nothing was saved.
engine::Task<std::string> LoadData(std::string key, Freshness force_update);

/// Takes the message of a failure.
using FailureCallback = engine::Callback<std::string>;

/// The same with callbacks; a failure is still thrown after `cb_fail`.
engine::Task<> SaveData(std::string key, std::string value, engine::Callback<> cb_success, FailureCallback cb_fail);
engine::Task<std::string> LoadData(std::string key, engine::Callback<std::string> cb_success, FailureCallback cb_fail);

/// Adds `values` to the set of texts under `key`, in the background.
void SaveDataByListAdd(std::string key, std::vector<std::string> values, engine::Callback<> cb_success,
                       FailureCallback cb_fail);

/// Empties the memory of loaded values, but not the mirrors.
void ForgetLoadedData();

/// Sends again, in the background, whatever the server has not taken. Each login that gets a session calls it.
void SendUnsentData();

/// LoadData, or when that fails, the device's own value: the mirror, with whatever the server has not taken.
engine::Task<std::string> LoadDataOrLocal(std::string key, Freshness force_update);

}  // namespace CacheHelper
