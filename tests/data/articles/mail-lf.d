Return-Path: <bob@example.com>
Received: from mx.example.com by gate.example.org; Tue, 22 Dec 2026 08:00:00 +0000
From: bob@example.com (Bob Jones)
To: Jane Doe <jane@gate.example.org>
Subject: Meeting on Thursday
Date: Tue, 22 Dec 2026 07:59:58 +0000
Message-ID: <m1@example.com>

Jane,

see you on Thursday at eight.
Bob
