// The course: one file for each unit in content/course/ (docs/content.md, "Units").
#pragma once

#include <string>

namespace pack {

class Project;

/// The file of the unit with that number, from 1.
std::string UnitFile(const std::string& root, int number);

/// Adds every unit's bundle, card and video, and the two tables that list them. The games must have been read.
void AddCourse(Project& project);

}  // namespace pack
