#pragma once
// A write killed before its rename leaves its temporary file beside the
// player's file. Every folder the game writes atomically is cleaned of the
// temporary files of its own writes at start, and of nothing else; each
// removal is logged.
#include <filesystem>
#include <vector>

// ofFiles: the files the game writes in folder (empty: the folder is the
// game's alone, every temporary file in it is a leftover).
void RemoveWriteLeftovers(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& ofFiles = {});

// As above, for a folder of files of one kind the game writes under many
// names (the players' profiles, extension ".dat"): only the temporary files
// of writes of such files go; a look-alike of any other file stays.
void RemoveWriteLeftoversOfType(const std::filesystem::path& folder, const std::filesystem::path& extension);
