-- The counter says 100 (settings.ini), but receipts VLD 100 and 101 are already
-- stored (written by another workstation); a document of another series holds 102.
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CURENT, TOTAL, TIP)
  VALUES (7, -1, -1, 'VLD', 100, '2026-03-01', 'Salubritate', 5, 5, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CURENT, TOTAL, TIP)
  VALUES (8, -1, -1, 'VLD', 101, '2026-03-01', 'Salubritate', 5, 5, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CURENT, TOTAL, TIP)
  VALUES (9, -1, -1, 'XYZ', 102, '2026-03-01', 'Salubritate', 5, 5, 'C');
