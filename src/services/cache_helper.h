// CacheHelper, the account service: content files, the login, per-account values and what they leave on the device.
//
//     const std::string stars = co_await CacheHelper::LoadData("stars", CacheHelper::Freshness::FetchIfMissing);
//
// A task that fails throws an Error: the call's tag for a refused status ("LoadData"), else the HTTP client's text.
// It ends with the component that runs it; give one that must outlive the scene to `AppOwner().Run`.
#pragma once

// IWYU pragma: begin_exports
#include "services/account/assets.h"
#include "services/account/key_data.h"
#include "services/account/local_files.h"
#include "services/account/login.h"
// IWYU pragma: end_exports
