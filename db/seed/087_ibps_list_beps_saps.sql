-- ibpsList rows of the BEPS other services, BEPS reconciliation and SAPS message types.
-- One row per type the windows compose, the receipts answer with or the stores keep. 大小额类型 1 gives a
-- message the large-value work date (大额工作日), any other value the bulk one;
-- 回执code is the receipt shown beside a stored message; 执行权限 1 lists a
-- type among received messages, 2 among received and sent ones; 小额循环字段
-- names the element a batch message repeats once per pending entry.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('403', 'beps.403.001.01', '发票打印申请报文', 2, '404', 1, null),
  ('404', 'beps.404.001.01', '发票打印回应报文', 0, '', 1, null),
  ('411', 'beps.411.001.01', '借记业务止付申请报文', 2, '412', 1, null),
  ('412', 'beps.412.001.01', '借记业务止付应答报文', 0, '', 1, null),
  ('418', 'beps.418.001.01', '支票圈存管理报文', 2, '419', 1, null),
  ('419', 'beps.419.001.01', '支票圈存管理应答报文', 0, '', 1, null),
  ('720', 'beps.720.001.01', '小额业务对账申请报文', 2, '721', 1, null),
  ('721', 'beps.721.001.01', '小额业务汇总核对报文', 2, '', 1, null),
  ('722', 'beps.722.001.01', '小额业务包明细核对申请报文', 2, '723', 1, null),
  ('723', 'beps.723.001.01', '小额业务包明细核对应答报文', 2, '', 1, null),
  ('724', 'beps.724.001.01', '小额业务包下载申请报文', 2, '725', 1, null),
  ('725', 'beps.725.001.01', '小额业务包下载应答报文', 2, '', 1, null),
  ('603', 'saps.603.001.01', '轧差通知报文', 0, '', 1, null),
  ('604', 'saps.604.001.01', '清算回执报文', 1, '', 1, null);
