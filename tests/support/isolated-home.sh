#!/usr/bin/env bash
# Runs a test with a home of its own: HOME and XDG_DATA_HOME point into a fresh temporary folder and
# VOVO_DATA_DIR is unset, so nothing a test starts can reach a player's saves or settings.
home="$(mktemp -d "${TMPDIR:-/tmp}/vovo-home-XXXXXX")" || exit 1
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_DATA_HOME="$home/.local/share"
unset VOVO_DATA_DIR
"$@"
